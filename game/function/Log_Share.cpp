/*
 * Turns the console's entries into one text and passes it to the application's share call, either
 * from a view with toggles or straight through ShareAllLogs. The choices live in the preferences:
 * Load brings them into a ShareLogSetting, ShowSetting copies them to the toggles, and
 * OnSettingChanged takes them back and saves them. All of that walks the kSwitches table.
 * ComposeShareText gets its input as arguments and reads no state of the component.
 */
#include "game/function/Log_Share.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/automation/Recorder.h"
#include "engine/console/LogConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Log_Share>("Log_Share")
                      .Field("action", &Log_Share::action)
                      .Field("shareView", &Log_Share::shareView)
                      .Field("infoToggle", &Log_Share::infoToggle)
                      .Field("infoStacktraceToggle", &Log_Share::infoStacktraceToggle)
                      .Field("warningToggle", &Log_Share::warningToggle)
                      .Field("warningStacktraceToggle", &Log_Share::warningStacktraceToggle)
                      .Field("errorToggle", &Log_Share::errorToggle)
                      .Field("errorStacktraceToggle", &Log_Share::errorStacktraceToggle)
                      .Field("useCurrentFilterToggle", &Log_Share::useCurrentFilterToggle)
                      .Field("applicationAndDeviceInfosToggle", &Log_Share::applicationAndDeviceInfosToggle)
                      .Field("attachRecordingToggle", &Log_Share::attachRecordingToggle)
                      .Handler("OnShare", &Log_Share::OnShare)
                      .Handler("OnSettingChanged", &Log_Share::OnSettingChanged)
                      .Handler("OnShareButtonClick", &Log_Share::OnShareButtonClick)
                      .Handler("CloseShareView", &Log_Share::CloseShareView);

// Each switch with its preference name, so loading, saving and the view stay in step.
struct Switch {
    const char* name;
    // Pointers to members, so one row serves any setting object and any component, as in
    // setting_.*s.flag.
    bool ShareLogSetting::*flag;
    engine::Handle<engine::Toggle> Log_Share::*toggle;
};
// A new switch needs a row here to be loaded, saved and shown. The name is part of the stored key,
// so renaming one drops the player's saved choice and brings back the default.
constexpr Switch kSwitches[] = {
    {"infoEnable", &ShareLogSetting::infoEnable, &Log_Share::infoToggle},
    {"infoStacktraceEnable", &ShareLogSetting::infoStacktraceEnable, &Log_Share::infoStacktraceToggle},
    {"warningEnable", &ShareLogSetting::warningEnable, &Log_Share::warningToggle},
    {"warningStacktraceEnable", &ShareLogSetting::warningStacktraceEnable, &Log_Share::warningStacktraceToggle},
    {"errorEnable", &ShareLogSetting::errorEnable, &Log_Share::errorToggle},
    {"errorStacktraceEnable", &ShareLogSetting::errorStacktraceEnable, &Log_Share::errorStacktraceToggle},
    {"useCurrentFilter", &ShareLogSetting::useCurrentFilter, &Log_Share::useCurrentFilterToggle},
    {"applicationAndDeviceInfos", &ShareLogSetting::applicationAndDeviceInfos,
     &Log_Share::applicationAndDeviceInfosToggle},
    {"attachRecording", &ShareLogSetting::attachRecording, &Log_Share::attachRecordingToggle},
};

bool PassesConsoleFilter(const engine::LogEntry& e, const engine::ShareLogSettings& filter) {
    // Indexed by the entry's level, so the order has to follow the numeric order of LogLevel.
    const bool kinds[] = {filter.includeDebug, filter.includeInfo, filter.includeWarning, filter.includeError};
    if (!kinds[int(e.level)]) return false;
    // The search is case-sensitive and covers the message alone, not the channel or the stack
    // trace.
    return filter.filterText.empty() || e.message.find(filter.filterText) != std::string::npos;
}

}  // namespace

void ShareLogSetting::Load() {
    // Defaults come from a fresh object and not from this one, so a switch with nothing stored
    // returns to its default even if it was changed in memory.
    const ShareLogSetting defaults;
    auto& prefs = engine::Preferences::Instance();
    for (const Switch& s : kSwitches)
        this->*s.flag = prefs.GetInt(std::string(kPrefPrefix) + s.name, defaults.*s.flag ? 1 : 0) != 0;
}

void ShareLogSetting::Save() const {
    auto& prefs = engine::Preferences::Instance();
    for (const Switch& s : kSwitches) prefs.SetInt(std::string(kPrefPrefix) + s.name, this->*s.flag ? 1 : 0);
    // Flushed once, after all the switches are set.
    prefs.Flush();
}

void Log_Share::Awake() {
    // The first component to wake keeps the role; later ones just load their setting.
    if (!instance_) instance_ = this;
    setting_.Load();
}

void Log_Share::Start() {
    logConsole = &engine::LogConsole::Instance();
    ShowSetting();
}

void Log_Share::OnDestroy() {
    // Tested so that destroying a later component does not clear the pointer to the first.
    if (instance_ == this) instance_ = nullptr;
}

void Log_Share::OnShare() {
    // Reads the stored choices again, as they may have changed since Awake, and sets the toggles
    // before the view appears.
    setting_.Load();
    ShowSetting();
    if (engine::GameObject* view = shareView.Get()) view->SetActive(true);
    action.Invoke();
}

void Log_Share::OnSettingChanged() {
    // Takes in all the toggles, not just the one that changed; a switch without a toggle keeps its
    // value.
    for (const Switch& s : kSwitches)
        if (engine::Toggle* toggle = (this->*s.toggle).Get()) setting_.*s.flag = toggle->isOn;
    setting_.Save();
}

void Log_Share::OnShareButtonClick() {
    // Reads the toggles once more, so the text matches what the view shows even if a toggle is not
    // wired to this handler.
    OnSettingChanged();
    // The pointer is set in Start; the fallback covers a call that comes earlier.
    auto& console = logConsole ? *logConsole : engine::LogConsole::Instance();
    engine::Application::Share(
        ComposeShareText(console.entries(), setting_, console.shareSettings(), ApplicationAndDeviceInfo(),
                         CurrentRecording()),
        "shared-log.txt");
    CloseShareView();
}

void Log_Share::CloseShareView() {
    if (engine::GameObject* view = shareView.Get()) view->SetActive(false);
}

void Log_Share::ShowSetting() {
    // Must not notify: a toggle wired to OnSettingChanged would call it halfway through the loop,
    // and the toggles not yet updated would be copied back into setting_ and saved.
    for (const Switch& s : kSwitches)
        if (engine::Toggle* toggle = (this->*s.toggle).Get()) toggle->SetIsOnWithoutNotify(setting_.*s.flag);
}

std::string Log_Share::ComposeShareText(const std::deque<engine::LogEntry>& entries, const ShareLogSetting& setting,
                                        const engine::ShareLogSettings& consoleFilter, const std::string& deviceInfo,
                                        const std::string& recording) {
    std::string out;
    if (setting.applicationAndDeviceInfos) {
        out += deviceInfo;
        // The test for empty comes first because back() on an empty string is undefined; an empty
        // deviceInfo leaves just the separator.
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += kSeparator;
        out += "\n\n\n";
    }
    char stamp[32];
    for (const auto& e : entries) {
        const bool isError = e.level == engine::LogLevel::Error;
        const bool isWarning = e.level == engine::LogLevel::Warning;
        // Levels other than Error and Warning share the info switches, here and for the stack
        // trace below.
        const bool include = isError ? setting.errorEnable : isWarning ? setting.warningEnable : setting.infoEnable;
        if (!include) continue;
        // Narrows the choice further: a warning with warningEnable on is still dropped if the
        // console's own filter leaves warnings out.
        if (setting.useCurrentFilter && !PassesConsoleFilter(e, consoleFilter)) continue;
        // Seconds with three decimals and a space, so 12.3456 becomes "12.346 ".
        std::snprintf(stamp, sizeof stamp, "%.3f ", e.time);
        out += stamp;
        if (!e.channel.empty()) out += "[" + e.channel + "] ";
        out += e.message;
        out += '\n';
        const bool stack = isError ? setting.errorStacktraceEnable
                                   : isWarning ? setting.warningStacktraceEnable : setting.infoStacktraceEnable;
        // Only entries that carry a stack trace get the block; most lines have none.
        if (stack && !e.stack.empty()) {
            out += kSeparator;
            out += '\n';
            out += e.stack;
            if (e.stack.back() != '\n') out += '\n';
            // An empty line sets the trace apart from the next entry.
            out += '\n';
        }
    }
    // An empty recording leaves out the whole block, heading included.
    if (setting.attachRecording && !recording.empty()) {
        // Everything below the separator is a script: saved as a file, --script replays it.
        out += kSeparator;
        out += "\n# The recording of this run, as an input script (gallery --script FILE replays it):\n";
        out += recording;
        if (recording.back() != '\n') out += '\n';
    }
    return out;
}

std::string Log_Share::ApplicationAndDeviceInfo() {
    const std::string language = engine::Application::DeviceLanguage();
    return "Application: gallery " + engine::Application::version() + "\n" +
           "Screen: " + std::to_string(engine::Application::screenWidth()) + "x" +
           std::to_string(engine::Application::screenHeight()) + "\n" +
           "Target frame rate: " + std::to_string(engine::Application::targetFrameRate()) + "\n" +
           "Device language: " + (language.empty() ? std::string("unknown") : language) + "\n";
}

// Needs no view or component: it loads a setting of its own from the preferences. Despite the
// name, the stored switches still apply, so entries they turn off are left out.
std::string Log_Share::ShareAllLogs() {
    ShareLogSetting setting;
    setting.Load();
    auto& console = engine::LogConsole::Instance();
    return engine::Application::Share(
        ComposeShareText(console.entries(), setting, console.shareSettings(), ApplicationAndDeviceInfo(),
                         CurrentRecording()),
        "shared-log.txt");
}

// Gives an empty string when no recorder is running, which ComposeShareText takes as nothing to
// attach.
std::string Log_Share::CurrentRecording() {
    const engine::SessionRecorder* recorder = engine::SessionRecorder::Current();
    return recorder ? recorder->Text() : std::string();
}

}  // namespace Amberlane::Function
