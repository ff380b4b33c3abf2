/*
 * Reads whole files and replaces them through a temporary file beside the target. WriteFileAtomic
 * runs WriteTempFile, which writes and syncs the bytes, then CommitTempFile, which renames the
 * result and syncs the folder. Damaged files are kept through MoveToFreeName, which renames either
 * the file itself or a freshly written copy to an unused name. Errno values become a StorageResult
 * through ResultFromErrno, and a process-wide hook can cut the work before its steps.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// In the same folder as the target, since rename can't cross file systems.
std::string TempPath(const std::string& path) { return path + ".tmp"; }

WriteCut& Cut() {
    static WriteCut cut;
    return cut;
}

// The hook is tested for emptiness first, since calling an empty std::function throws.
bool CutBefore(WriteStep step, const std::string& path) { return Cut() && Cut()(step, path); }

StorageResult CutResult(WriteStep step, const std::string& path) {
    StorageResult r;
    r.status = StorageStatus::IoError;
    r.detail = std::string("write of ") + path + " cut before " + WriteStepName(step);
    return r;
}

std::string ParentDirectory(const std::string& path) {
    // A bare name such as save.dat has an empty parent, which means the current directory.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat doesn't follow links, so a dangling symlink still counts as a taken name and isn't
    // renamed over.
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder; the rename
// has happened by then, so that is not worth failing the write for.
void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// rename() that fails instead of replacing an existing target.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // The file system has no no-replace rename; only the main thread writes here.
    if (Exists(to)) {
        // The same errno as the kernel's own refusal, so MoveToFreeName goes on to its next name
        // either way.
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

}  // namespace

const char* WriteStepName(WriteStep step) {
    switch (step) {
        case WriteStep::CreateTemp: return "creating the temporary file";
        case WriteStep::SyncTemp: return "syncing the temporary file";
        case WriteStep::Rename: return "the rename";
        case WriteStep::SyncFolder: return "syncing the folder";
    }
    return "an unknown step";
}

void SetWriteCut(WriteCut cut) { Cut() = std::move(cut); }

StorageStatus StatusFromErrno(int error, bool reading) {
    switch (error) {
        case 0: return StorageStatus::Ok;
        case ENOENT: return reading ? StorageStatus::NotFound : StorageStatus::IoError;
        case EACCES:
        case EPERM:
        case EROFS: return StorageStatus::PermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EIO:
        case ENOTDIR:
        case EISDIR:
        case EBUSY:
        case ETXTBSY:
        case EMFILE:
        case ENFILE:
        case ENAMETOOLONG:
        case ELOOP:
        case EFBIG:
        case EXDEV:
        case ENXIO:
        case EEXIST: return StorageStatus::IoError;
        default: return StorageStatus::Other;
    }
}

StorageResult ResultFromErrno(int error, bool reading, const std::string& what) {
    StorageResult r;
    r.status = StatusFromErrno(error, reading);
    r.detail = what + ": " + std::strerror(error);
    return r;
}

FileContent ReadFile(const std::string& path) {
    FileContent out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.result = ResultFromErrno(errno, true, "open " + path);
        return out;
    }
    struct stat st {};
    // Opening a folder with O_RDONLY succeeds, so folders are turned away here, before the read
    // loop.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        out.result = ResultFromErrno(EISDIR, true, "read " + path);
        return out;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.content.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // What was read so far is discarded, so a failed result never comes with half a file.
            // EINTR matches none of the branches and the read is tried again.
            out.result = ResultFromErrno(errno, true, "read " + path);
            out.content.clear();
            break;
        }
    }
    ::close(fd);
    return out;
}

StorageResult WriteTempFile(const std::string& path, const std::string& bytes) {
    const std::string tmp = TempPath(path);
    if (CutBefore(WriteStep::CreateTemp, path)) return CutResult(WriteStep::CreateTemp, path);
    // A stale temp file from a crash may be read-only or odd; start from nothing.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT)
        return ResultFromErrno(errno, false, "remove stale " + tmp);
    // O_EXCL makes the open fail if something took the name after the unlink, rather than write
    // into a file or link found there.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return ResultFromErrno(errno, false, "create " + tmp);

    int error = 0;
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: with 10 left and 4 taken, data moves on by 4 and
        // the loop runs again for 6.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // A cut leaves the temp file in place, unlike the real errors below, which remove it.
    if (error == 0 && CutBefore(WriteStep::SyncTemp, path)) {
        ::close(fd);
        return CutResult(WriteStep::SyncTemp, path);
    }
    // The data must reach the disk before CommitTempFile renames it; otherwise a power loss could
    // leave the final name on an incomplete file.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // close can report a delayed write error, so it counts as a failure, but it doesn't replace an
    // earlier error.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(tmp.c_str());
        return ResultFromErrno(error, false, "write " + tmp);
    }
    return {};
}

StorageResult CommitTempFile(const std::string& path) {
    const std::string tmp = TempPath(path);
    if (CutBefore(WriteStep::Rename, path)) return CutResult(WriteStep::Rename, path);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int error = errno;
        ::unlink(tmp.c_str());
        return ResultFromErrno(error, false, "rename " + tmp + " to " + path);
    }
    // By now path already holds the new bytes, even though a cut here returns IoError.
    if (CutBefore(WriteStep::SyncFolder, path)) return CutResult(WriteStep::SyncFolder, path);
    SyncDirectory(ParentDirectory(path));
    return {};
}

StorageResult WriteFileAtomic(const std::string& path, const std::string& bytes) {
    StorageResult r = WriteTempFile(path, bytes);
    if (!r) return r;
    return CommitTempFile(path);
}

namespace {

std::string CorruptBase(const std::string& path) {
    return path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
}

// Renames from to base, or base-1, base-2, ... when an earlier copy holds the name, and makes
// the rename durable. Both steps can be cut like those of an atomic write.
StorageResult MoveToFreeName(const std::string& from, const std::string& base, const std::string& what) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Tries base, then base-1 up to base-999. If base and base-1 are taken, the third attempt
        // renames to base-2.
        const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        if (CutBefore(WriteStep::Rename, target)) return CutResult(WriteStep::Rename, target);
        if (RenameNoReplace(from, target) == 0) {
            if (CutBefore(WriteStep::SyncFolder, target)) return CutResult(WriteStep::SyncFolder, target);
            SyncDirectory(ParentDirectory(target));
            StorageResult r;
            r.preservedCopy = target;
            return r;
        }
        // A missing source reads as NotFound: there is nothing to keep.
        if (errno != EEXIST) return ResultFromErrno(errno, true, "keep " + what + " as " + target);
    }
    StorageResult r;
    r.status = StorageStatus::IoError;
    r.detail = "keep " + what + ": too many earlier damaged copies beside it";
    return r;
}

}  // namespace

StorageResult PreserveCorrupt(const std::string& path) { return MoveToFreeName(path, CorruptBase(path), path); }

StorageResult KeepCorruptCopy(const std::string& path, const std::string& bytes) {
    const std::string base = CorruptBase(path);
    // The temp file is named after the corrupt base, so the PATH.tmp of an ordinary write isn't
    // touched.
    StorageResult r = WriteTempFile(base, bytes);
    if (!r) return r;
    // CommitTempFile would replace an earlier copy made in the same second; this picks a free name
    // instead.
    r = MoveToFreeName(TempPath(base), base, "a copy of " + path);
    if (!r) ::unlink(TempPath(base).c_str());
    return r;
}

StorageResult CreateParentDirectories(const std::string& path) {
    const std::string dir = ParentDirectory(path);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error: create_directories then returns false with ec clear, so ec
    // is checked and not the return value.
    if (ec) return ResultFromErrno(ec.value(), false, "create folder " + dir);
    return {};
}

}  // namespace engine
