#pragma once
// A file that only grows at its end (the log, the analytics events). It is opened without
// following a link, so a link planted in the data folder can't send lines elsewhere, and once
// it holds `limit` bytes it becomes NAME.1 (replacing the one before) and a new file starts.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class AppendFile {
public:
    explicit AppendFile(size_t limit) : limit_(limit) {}
    ~AppendFile() { Close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    // Writes all of text, moving the full file aside first when text would pass the limit.
    bool Append(std::string_view text);

    // Opens, appends and closes, for writers that come by now and then.
    static bool AppendOnce(const std::string& path, std::string_view text, size_t limit);

private:
    bool Rotate();

    size_t limit_;
    std::string path_;
    int fd_ = -1;
    size_t size_ = 0;
};

}  // namespace engine
