#pragma once
// Engine log: levels, time stamps and a list of sinks. The game writes its own lines
// through here exactly as it wants them shown; the sinks add time and level.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    double time = 0;   // seconds since the process started
    LogLevel level = LogLevel::Info;
    std::string channel;  // "engine", "game", ...
    std::string message;
    std::string stack;    // optional extra text (a stack or a detail block)
};

using LogSinkId = int;

class EngineLog {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view message, std::string_view channel = "game",
                      std::string_view stack = {});
    static LogSinkId AddSink(Sink sink);
    static void RemoveSink(LogSinkId id);

    // Lowest level that reaches the stderr sink (Debug by default; tests raise it).
    static void SetStderrLevel(LogLevel level);
    static void EnableStderr(bool enabled);
    // Appends every entry to a file (used for the log in the data directory).
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // True when any line written so far contains text (kept for scripts and tests).
    static bool Contains(std::string_view text);
    static void ClearHistory();
    static int CountContaining(std::string_view text);
};

void LogDebug(std::string_view message);
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace engine
