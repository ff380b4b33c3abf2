/*
 * Sends each log entry to stderr, the log file, a bounded history and the registered sinks. All of
 * them hang off one LogState, whose mutex guards every access; the LogX helpers just call Write
 * with a fixed level. Write stamps and stores the entry under the lock, then calls the sinks after
 * releasing it. The stderr level filters stderr alone, so the file, the history and the sinks
 * still get the lower levels.
 */
#include "engine/base/Log.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "engine/base/AppendFile.h"

namespace engine {
namespace {

// Past this size the log file becomes NAME.1 and a new one starts.
constexpr size_t kFileLimit = 4 * 1024 * 1024;

// Built on first use, which is also when start is taken, so entry times count from the first call
// into the log.
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<LogSinkId, EngineLog::Sink>> sinks;
    LogSinkId nextId = 1;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Debug;
    AppendFile file{kFileLimit};
    std::deque<std::string> history;  // bounded, for Contains()
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

LogState& State() {
    static LogState state;
    return state;
}

// Message 20001 pushes out the oldest one, so Contains and CountContaining can miss lines from
// early in a long run.
constexpr size_t kHistoryLimit = 20000;

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void EngineLog::Write(LogLevel level, std::string_view message, std::string_view channel,
                      std::string_view stack) {
    auto& s = State();
    LogEntry entry;
    entry.level = level;
    entry.channel = std::string(channel);
    entry.message = std::string(message);
    entry.stack = std::string(stack);
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        entry.time = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
        // Only the message is kept, so searches never match the level, channel, time or stack.
        s.history.push_back(entry.message);
        if (s.history.size() > kHistoryLimit) s.history.pop_front();
        if (s.stderrEnabled && level >= s.stderrLevel)
            std::fprintf(stderr, "[%9.3f] %-7s %s\n", entry.time, LogLevelName(level), entry.message.c_str());
        if (s.file.isOpen())
            s.file.Append(fmt::format("[{:9.3f}] {:<7} {}\n", entry.time, LogLevelName(level), entry.message));
        // Copies the sinks because the list may change once the lock is gone. A sink removed while
        // this entry is being delivered can therefore still be called with it. The mutex is not
        // recursive, so calling sinks under it would deadlock as soon as one of them logged.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so a sink may log or remove itself.
    for (auto& sink : sinks) sink(entry);
}

// Ids start at 1 and go up by one, and a removed sink's id is not handed out again. The new sink
// sees entries written from now on, not the history.
LogSinkId EngineLog::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

// An unknown or already removed id matches nothing and is ignored.
void EngineLog::RemoveSink(LogSinkId id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void EngineLog::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

void EngineLog::EnableStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

// Opening another path closes the current file first, so a failed open leaves the log with no
// file.
bool EngineLog::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.file.Open(path);
}

void EngineLog::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.Close();
}

bool EngineLog::Contains(std::string_view text) { return CountContaining(text) > 0; }

// Counts messages, not occurrences: a message holding the text twice adds one. An empty text
// matches every message kept.
int EngineLog::CountContaining(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const auto& line : s.history)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void EngineLog::ClearHistory() {
    std::lock_guard lock(State().mutex);
    State().history.clear();
}

void LogDebug(std::string_view message) { EngineLog::Write(LogLevel::Debug, message); }
void LogInfo(std::string_view message) { EngineLog::Write(LogLevel::Info, message); }
void LogWarning(std::string_view message) { EngineLog::Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { EngineLog::Write(LogLevel::Error, message); }

}  // namespace engine
