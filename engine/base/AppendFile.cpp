#include "engine/base/AppendFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
int OpenForAppend(const std::string& path, size_t& size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    // Only a plain file: a fifo or device in its place would block or swallow the lines.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = size_t(st.st_size);
    return fd;
}
}  // namespace

bool AppendFile::Open(const std::string& path) {
    Close();
    path_ = path;
    fd_ = OpenForAppend(path_, size_);
    return fd_ >= 0;
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

bool AppendFile::Rotate() {
    ::close(fd_);
    fd_ = -1;
    // rename replaces NAME.1 itself, never a file a link there points to.
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    fd_ = OpenForAppend(path_, size_);
    return fd_ >= 0;
}

bool AppendFile::Append(std::string_view text) {
    if (fd_ < 0) return false;
    if (size_ > 0 && size_ + text.size() > limit_ && !Rotate()) return false;
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        size_ += size_t(n);
        text.remove_prefix(size_t(n));
    }
    return true;
}

bool AppendFile::AppendOnce(const std::string& path, std::string_view text, size_t limit) {
    AppendFile file(limit);
    return file.Open(path) && file.Append(text);
}

}  // namespace engine
