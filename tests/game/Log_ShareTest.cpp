// Sharing the log: the text each combination of the share switches gives, the remembered
// choices, and the share-log view and the share-all button on the developer panel.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "GameFixture.h"
#include "UI_DeveloperFixture.h"
#include "engine/automation/Recorder.h"
#include "engine/console/LogConsole.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"
#include "game/function/Log_Share.h"

namespace {

using Amberlane::Function::Log_Share;
using Amberlane::Function::ShareLogSetting;
using engine::LogEntry;
using engine::LogLevel;

// A small log that covers the cases: every level, entries with and without a stack, a stack of two
// lines, and an error without a channel. The fields are time, level, channel, message and stack.
std::deque<LogEntry> Entries() {
    return {
        {1.5, LogLevel::Debug, "engine", "[Audio] ready", ""},
        {2.25, LogLevel::Info, "game", "[SaveManager] Initialize", ""},
        {3, LogLevel::Warning, "game", "[UIManager] UI to hide is null.", "at DeferredHide"},
        {4, LogLevel::Error, "", "[SceneController] No scene named \"0_1\"", "at LoadAfter\nat Step"},
        {5, LogLevel::Info, "game", "[SaveManager] Load data, Count: 54", "info detail"},
    };
}

constexpr const char* kDevice = "Application: test\n";
// The device facts are followed by a rule and blank lines, and the entries start after them.
constexpr const char* kHeader = "Application: test\n------------------\n\n\n";
// Each entry is written as its time with three decimals, its channel in brackets and its message,
// so 2.25 becomes 2.250 and 3 becomes 3.000. An empty channel leaves out its brackets as well, as
// in kError.
constexpr const char* kDebug = "1.500 [engine] [Audio] ready\n";
constexpr const char* kInfo = "2.250 [game] [SaveManager] Initialize\n";
constexpr const char* kWarning = "3.000 [game] [UIManager] UI to hide is null.\n";
// A stack follows its own entry, opened by a rule and closed by a blank line. Entries without a
// stack get neither.
constexpr const char* kWarningStack = "------------------\nat DeferredHide\n\n";
constexpr const char* kError = "4.000 [SceneController] No scene named \"0_1\"\n";  // no channel
constexpr const char* kErrorStack = "------------------\nat LoadAfter\nat Step\n\n";
constexpr const char* kLoad = "5.000 [game] [SaveManager] Load data, Count: 54\n";
constexpr const char* kLoadStack = "------------------\ninfo detail\n\n";

// Each row changes a few settings from their defaults and gives the whole expected text, so a lost
// line, a wrong order or a stray blank shows up. The infoEnable switch governs Debug as well as
// Info entries: with it off, the entries at 1.5, 2.25 and 5 seconds all disappear.
TEST(Log_ShareTextTest, EachSwitchShapesTheText) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // work only on the two settings passed to them.
        void (*change)(ShareLogSetting&, engine::ShareLogSettings&);
        std::string expected;
    };
    // The full text in log order, each stack directly after its entry. The rows that drop
    // something spell out what remains.
    const std::string all = std::string(kDebug) + kInfo + kWarning + kWarningStack + kError + kErrorStack + kLoad + kLoadStack;
    const Case cases[] = {
        {"defaults", [](ShareLogSetting&, engine::ShareLogSettings&) {}, kHeader + all},
        {"no device facts", [](ShareLogSetting& s, engine::ShareLogSettings&) { s.applicationAndDeviceInfos = false; }, all},
        {"no information",
         [](ShareLogSetting& s, engine::ShareLogSettings&) { s.infoEnable = false; },
         std::string(kHeader) + kWarning + kWarningStack + kError + kErrorStack},
        {"no warnings", [](ShareLogSetting& s, engine::ShareLogSettings&) { s.warningEnable = false; },
         std::string(kHeader) + kDebug + kInfo + kError + kErrorStack + kLoad + kLoadStack},
        {"no errors", [](ShareLogSetting& s, engine::ShareLogSettings&) { s.errorEnable = false; },
         std::string(kHeader) + kDebug + kInfo + kWarning + kWarningStack + kLoad + kLoadStack},
        {"warnings without their stack",
         [](ShareLogSetting& s, engine::ShareLogSettings&) { s.warningStacktraceEnable = false; },
         std::string(kHeader) + kDebug + kInfo + kWarning + kError + kErrorStack + kLoad + kLoadStack},
        {"no stack at all",
         [](ShareLogSetting& s, engine::ShareLogSettings&) {
             // Only the stacks go; the entries they belong to stay, so the load line is still
             // there without its detail.
             s.infoStacktraceEnable = s.warningStacktraceEnable = s.errorStacktraceEnable = false;
         },
         std::string(kHeader) + kDebug + kInfo + kWarning + kError + kLoad},
        {"the console's filter is ignored unless asked",
         [](ShareLogSetting&, engine::ShareLogSettings& f) { f.filterText = "SaveManager"; }, kHeader + all},
        {"the console's text filter",
         [](ShareLogSetting& s, engine::ShareLogSettings& f) {
             // The filter counts only once useCurrentFilter is set; the row above sets the same
             // text without it and gets everything. "SaveManager" matches the second and fifth
             // entries, and the fifth keeps its stack.
             s.useCurrentFilter = true;
             f.filterText = "SaveManager";
         },
         std::string(kHeader) + kInfo + kLoad + kLoadStack},
        {"the console's kinds",
         [](ShareLogSetting& s, engine::ShareLogSettings& f) {
             s.useCurrentFilter = true;
             // The console can leave out Debug on its own, which the share switches cannot: the
             // first entry goes while both Info entries stay.
             f.includeDebug = f.includeError = false;
         },
         std::string(kHeader) + kInfo + kWarning + kWarningStack + kLoad + kLoadStack},
        {"the filter and the switches together",
         [](ShareLogSetting& s, engine::ShareLogSettings& f) {
             // An entry has to pass both the filter and the switches. "Scene" matches only the
             // error from SceneController, and turning information off does not touch an error.
             s.useCurrentFilter = true;
             s.infoEnable = false;
             f.filterText = "Scene";
         },
         std::string(kHeader) + kError + kErrorStack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for every row, so one row's changes never reach the next.
        ShareLogSetting setting;
        engine::ShareLogSettings filter;
        c.change(setting, filter);
        EXPECT_EQ(Log_Share::ComposeShareText(Entries(), setting, filter, kDevice), c.expected);
    }
    // An empty log still gives the device header, with nothing after it.
    EXPECT_EQ(Log_Share::ComposeShareText({}, ShareLogSetting{}, {}, kDevice), kHeader);
}

// A recorded run's script follows the log, so the report carries its own reproduction.
TEST(Log_ShareTextTest, TheRecordingOfTheRunFollowsTheLogWhenAsked) {
    const std::string recording = "seed 12345\nwait 1\ntap StartButton\n";
    ShareLogSetting setting;
    // Turns off everything except attachRecording, which stays at its default, so the output is
    // the recording part alone.
    setting.applicationAndDeviceInfos = setting.infoEnable = setting.warningEnable = setting.errorEnable = false;
    EXPECT_EQ(Log_Share::ComposeShareText(Entries(), setting, {}, kDevice, recording),
              "------------------\n# The recording of this run, as an input script (gallery --script FILE replays it):\n" +
                  recording);
    // An empty recording leaves out the heading too, so the text is completely empty.
    EXPECT_EQ(Log_Share::ComposeShareText(Entries(), setting, {}, kDevice, ""), "");  // a run not recorded
    setting.attachRecording = false;
    EXPECT_EQ(Log_Share::ComposeShareText(Entries(), setting, {}, kDevice, recording), "");
}

class Log_ShareSettingTest : public gametest::GameTest {};

TEST_F(Log_ShareSettingTest, TheChoicesAreRememberedAndDefaultToAllButTheFilter) {
    // Nothing has been saved yet, so Load has to fall back to the defaults: everything on except
    // the console filter.
    ShareLogSetting fresh;
    fresh.Load();
    EXPECT_TRUE(fresh.infoEnable && fresh.infoStacktraceEnable && fresh.warningEnable && fresh.warningStacktraceEnable &&
                fresh.errorEnable && fresh.errorStacktraceEnable && fresh.applicationAndDeviceInfos);
    EXPECT_FALSE(fresh.useCurrentFilter);

    // One switch goes from on to off and the other from off to on. A Load that only returned the
    // defaults would fail on both.
    fresh.errorStacktraceEnable = false;
    fresh.useCurrentFilter = true;
    fresh.Save();
    ShareLogSetting later;
    later.Load();
    EXPECT_FALSE(later.errorStacktraceEnable);
    EXPECT_TRUE(later.useCurrentFilter);
    EXPECT_TRUE(later.errorEnable);
    // The key is the setting's name, a dot and the field, and the value is stored as an integer, 1
    // for on.
    EXPECT_EQ(Pref("ShareLogSetting.useCurrentFilter"), 1);
}

// Plays through the real share view. Sharing writes shared-log.txt into the data folder, so the
// tests read back exactly what was shared.
class Log_SharePlayTest : public gametest::DeveloperPlayTest {
protected:
    // Reads the file again at each call, so it has to be called after the tap whose result is
    // wanted.
    std::string Shared() const { return engine::ReadFile(h.dataDir() + "/shared-log.txt").content; }
    bool IsOn(const char* toggle) const { return h.Find(toggle)->GetComponent<engine::Toggle>()->isOn; }
};

TEST_F(Log_SharePlayTest, TheShareViewSharesWhatItsSwitchesSayAndRemembersThem) {
    ASSERT_TRUE(BootToMenu());
    Unlock();
    // Logged before sharing, so that its absence from the text can only come from the warning
    // switch.
    engine::LogWarning("[Test] a warning to leave out");
    bool acted = false;
    // The listener holds acted by reference, so the variable has to outlive every tap that can
    // raise the action; here it lives until the test ends.
    Log_Share::Instance()->action.AddListener([&] { acted = true; });

    h.Tap("ShareLogButton");
    ASSERT_TRUE(h.ExpectActive("ShareLogSetting"));
    EXPECT_TRUE(acted);
    EXPECT_TRUE(IsOn("InfoToggle"));
    EXPECT_TRUE(IsOn("ApplicationAndDeviceInfosToggle"));
    EXPECT_FALSE(IsOn("UseCurrentFilterToggle"));
    EXPECT_TRUE(IsOn("AttachRecordingToggle"));

    h.Tap("WarningToggle");
    // The choice is saved by the toggle itself, before anything is shared. The default of -1 keeps
    // a missing key apart from a stored 0.
    EXPECT_EQ(engine::Preferences::Instance().GetInt("ShareLogSetting.warningEnable", -1), 0);
    h.Tap("ShareLogShareButton");
    EXPECT_TRUE(h.ExpectActive("ShareLogSetting", false));
    std::string text = Shared();
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // beginning of the text without scanning the rest.
    EXPECT_EQ(text.rfind("Application: gallery ", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("------------------\n\n\n"), std::string::npos);
    EXPECT_NE(text.find("[SaveManager] Initialize"), std::string::npos);
    EXPECT_EQ(text.find("a warning to leave out"), std::string::npos);
    EXPECT_EQ(text.find("# The recording of this run"), std::string::npos);  // this run isn't recorded

    // The whole log at once, with the same remembered choices, and the recording of a run
    // that is recorded.
    std::string error;
    // The recorder has to stay alive through the next share, because the text is expected to
    // include a recording that is still running.
    const auto recorder = engine::SessionRecorder::Create(h.dataDir() + "/recording.script", nullptr, error);
    ASSERT_TRUE(recorder) << error;
    engine::LogInfo("[Test] said after the first share");
    // This button shares without opening the view, so the switches have to come from the saved
    // choices; the warning is still left out below.
    h.Tap("ShareAllLogsButton");
    text = Shared();
    EXPECT_NE(text.find("said after the first share"), std::string::npos);
    EXPECT_EQ(text.find("a warning to leave out"), std::string::npos);
    EXPECT_NE(text.find("# The recording of this run, as an input script"), std::string::npos);
    // The share happens in the middle of the recording, and this line in the text marks the script
    // as unfinished.
    EXPECT_NE(text.find("# (still recording: frame "), std::string::npos);

    h.Tap("ShareLogButton");
    // The reopened view shows the saved choice, not the default, which would be on.
    EXPECT_FALSE(IsOn("WarningToggle"));
    h.Tap("ShareLogCloseButton");
    EXPECT_TRUE(h.ExpectActive("ShareLogSetting", false));
}

}  // namespace
