#pragma once
// The in-game log console: every log entry with time, level, channel and message, filters,
// a floating log button, a share-log view, and "share" through the system share function.
// Drawn with Dear ImGui over the game when shown.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// What goes into a shared log; remembered in the stored preferences.
struct ShareLogSettings {
    bool includeDebug = true;
    bool includeInfo = true;
    bool includeWarning = true;
    bool includeError = true;
    bool includeTime = true;
    bool includeStack = true;
    bool attachRecording = true;  // the recording of this run, when it is recorded
    std::string filterText;  // only entries containing it (empty: all)

    void Load();  // from preferences
    void Save() const;
};

class LogConsole {
public:
    static constexpr size_t kMaxEntries = 5000;
    static LogConsole& Instance();

    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void SetLogButtonEnabled(bool on) { logButton_ = on; }
    bool logButtonEnabled() const { return logButton_; }
    void ShowShareView() { shareView_ = true; visible_ = true; }

    const std::deque<LogEntry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    ShareLogSettings& shareSettings() { return share_; }

    // The text a share hands over: one line per entry that passes the settings.
    static std::string ComposeShareText(const std::deque<LogEntry>& entries, const ShareLogSettings& settings);
    // Composes and hands the text to the system share function; returns the file written.
    // With attachRecording the recording of the run (the source's text) follows the log.
    std::string ShareAll();
    // Where the recording of this run comes from (the install wires the session recorder);
    // it answers empty when the run isn't recorded.
    void SetRecordingSource(std::function<std::string()> source) { recording_ = std::move(source); }

    void Attach();  // starts listening to the engine log (once)
    void Draw();    // ImGui drawing; called by the console system when a renderer exists

private:
    LogConsole() = default;
    void Add(const LogEntry& e);
    std::deque<LogEntry> entries_;
    ShareLogSettings share_;
    std::function<std::string()> recording_;
    bool visible_ = false;
    bool logButton_ = false;
    bool shareView_ = false;
    bool attached_ = false;
    bool levelShown_[4] = {true, true, true, true};
    char filter_[128] = {};
};

}  // namespace engine
