/*
 * Keeps the most recent log entries, draws them in an ImGui window and turns them into text for
 * sharing. Attach registers a sink that passes entries to Add; Draw and ShareAll then read the
 * same list. The two filter separately: the window uses levelShown_ and filter_, while the shared
 * text uses the ShareLogSettings in share_. Those settings go to the preferences whenever a box in
 * the share view changes.
 */
#include "engine/console/LogConsole.h"

#include <imgui.h>

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/storage/Preferences.h"

namespace engine {

namespace {
constexpr const char* kPrefPrefix = "gallery.shareLog.";

// The array is indexed by the numeric level, so its order has to match the enum: debug, info,
// warning, error. The text filter is a case-sensitive substring search in the message; the stack
// isn't searched.
bool Passes(const LogEntry& e, const ShareLogSettings& s) {
    const bool level[] = {s.includeDebug, s.includeInfo, s.includeWarning, s.includeError};
    if (!level[int(e.level)]) return false;
    return s.filterText.empty() || e.message.find(s.filterText) != std::string::npos;
}
}  // namespace

void ShareLogSettings::Load() {
    auto& p = Preferences::Instance();
    // Flags are stored as integers: a missing key gives the fallback, and a stored value other
    // than 0 reads as true.
    auto flag = [&](const char* name, bool fallback) {
        return p.GetInt(std::string(kPrefPrefix) + name, fallback ? 1 : 0) != 0;
    };
    includeDebug = flag("debug", true);
    includeInfo = flag("info", true);
    includeWarning = flag("warning", true);
    includeError = flag("error", true);
    includeTime = flag("time", true);
    includeStack = flag("stack", true);
    attachRecording = flag("recording", true);
    filterText = p.GetString(std::string(kPrefPrefix) + "filter", "");
}

void ShareLogSettings::Save() const {
    auto& p = Preferences::Instance();
    // The names passed here must stay equal to those in Load, or a saved choice would not be found
    // again.
    auto flag = [&](const char* name, bool v) { p.SetInt(std::string(kPrefPrefix) + name, v ? 1 : 0); };
    flag("debug", includeDebug);
    flag("info", includeInfo);
    flag("warning", includeWarning);
    flag("error", includeError);
    flag("time", includeTime);
    flag("stack", includeStack);
    flag("recording", attachRecording);
    p.SetString(std::string(kPrefPrefix) + "filter", filterText);
}

LogConsole& LogConsole::Instance() {
    static LogConsole console;
    return console;
}

void LogConsole::Attach() {
    // A second sink would put every entry in the list twice.
    if (attached_) return;
    attached_ = true;
    // The sink captures this, so the console has to exist for as long as the log may call it; the
    // static in Instance provides that.
    EngineLog::AddSink([this](const LogEntry& e) { Add(e); });
}

void LogConsole::Add(const LogEntry& e) {
    entries_.push_back(e);
    // One entry comes in and at most one leaves, so the list never stays above kMaxEntries: the
    // 5001st push drops the oldest.
    if (entries_.size() > kMaxEntries) entries_.pop_front();
}

std::string LogConsole::ComposeShareText(const std::deque<LogEntry>& entries, const ShareLogSettings& settings) {
    std::string out;
    char stamp[32];
    for (const auto& e : entries) {
        if (!Passes(e, settings)) continue;
        if (settings.includeTime) {
            // The width of 9 keeps the columns aligned: a time of 12.5 becomes "[   12.500] ".
            std::snprintf(stamp, sizeof stamp, "[%9.3f] ", e.time);
            out += stamp;
        }
        out += LogLevelName(e.level);
        out += ' ';
        out += e.message;
        out += '\n';
        if (settings.includeStack && !e.stack.empty()) {
            out += e.stack;
            // A stack may already end with a line break; one is added only when missing, so the
            // next entry starts on its own line without a blank one between.
            if (e.stack.back() != '\n') out += '\n';
        }
    }
    return out;
}

std::string LogConsole::ShareAll() {
    std::string text = ComposeShareText(entries_, share_);
    // The source is tested before the call because calling an empty std::function throws. An empty
    // answer leaves out the heading below as well.
    const std::string recording = share_.attachRecording && recording_ ? recording_() : std::string();
    if (!recording.empty()) text += "\n# The recording of this run, as an input script (gallery --script FILE replays it):\n" + recording;
    return Application::Share(text, "shared-log.txt");
}

void LogConsole::Draw() {
    // The button shows only while the window is hidden. A click sets visible_ before the test
    // below, so the window opens in the same frame.
    if (logButton_ && !visible_) {
        ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
        ImGui::Begin("##logbutton", nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
        if (ImGui::Button("Log")) visible_ = true;
        ImGui::End();
    }
    if (!visible_) return;
    ImGui::SetNextWindowSize(ImVec2(900, 500), ImGuiCond_FirstUseEver);
    // ImGui needs End even when Begin returns false, as it does for a collapsed window. The early
    // return also leaves the share view undrawn for that frame.
    if (!ImGui::Begin("Log", &visible_)) {
        ImGui::End();
        return;
    }
    // In the order of the level values, since the loop index also selects the levelShown_ flag.
    static const char* names[] = {"Debug", "Info", "Warning", "Error"};
    for (int i = 0; i < 4; ++i) {
        if (i) ImGui::SameLine();
        ImGui::Checkbox(names[i], &levelShown_[i]);
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200);
    ImGui::InputText("Filter", filter_, sizeof filter_);
    ImGui::SameLine();
    if (ImGui::Button("Clear")) Clear();
    ImGui::SameLine();
    if (ImGui::Button("Share...")) shareView_ = true;
    ImGui::Separator();
    // The child region scrolls by itself, so the filter row above stays in place.
    ImGui::BeginChild("entries");
    static const ImVec4 colours[] = {{0.6f, 0.6f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1}, {1, 0.8f, 0.3f, 1}, {1, 0.4f, 0.4f, 1}};
    for (const auto& e : entries_) {
        if (!levelShown_[int(e.level)]) continue;
        if (filter_[0] && e.message.find(filter_) == std::string::npos) continue;
        // The message is passed through %s, so a percent sign inside it isn't taken as a format.
        ImGui::TextColored(colours[int(e.level)], "[%8.3f] %s", e.time, e.message.c_str());
        if (!e.stack.empty()) ImGui::TextDisabled("%s", e.stack.c_str());
    }
    // Follows new entries only when the view is already at the bottom; a reader who has scrolled
    // up stays where they are.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::End();

    if (shareView_) {
        ImGui::Begin("Share log", &shareView_, ImGuiWindowFlags_AlwaysAutoResize);
        bool changed = false;
        // With |= each checkbox call runs and so gets drawn; a short-circuiting || would skip the
        // boxes after the one that changed.
        changed |= ImGui::Checkbox("Debug", &share_.includeDebug);
        changed |= ImGui::Checkbox("Info", &share_.includeInfo);
        changed |= ImGui::Checkbox("Warnings", &share_.includeWarning);
        changed |= ImGui::Checkbox("Errors", &share_.includeError);
        changed |= ImGui::Checkbox("Times", &share_.includeTime);
        changed |= ImGui::Checkbox("Stacks", &share_.includeStack);
        if (recording_) changed |= ImGui::Checkbox("Attach the recording", &share_.attachRecording);
        // Written only in a frame where a box changed, not on every draw.
        if (changed) share_.Save();
        if (ImGui::Button("Share")) {
            ShareAll();
            shareView_ = false;
        }
        ImGui::End();
    }
}

}  // namespace engine
