// Scripts run through the real program entry (App::Main with --script) on the fixture scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>

#include "AutomationFixture.h"
#include "engine/core/Random.h"

using namespace engine;

namespace automationtest {
namespace {

// The search resumes one character past each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class ScriptRun : public AutomationTest {
protected:
    // The status starts at -1, which is none of the exit codes these tests expect (0, 1 and 2), so
    // a result that was not filled in cannot pass for a real one.
    struct Result {
        int status = -1;
        std::string stderrText;
    };
    // Every script goes under the same file name, so a test may play several in a row. Each call
    // passes through RunFile and so still gets its own data folder.
    Result RunScript(const std::string& script) {
        Write("run.script", script);
        return RunFile(Path("run.script"));
    }
    // Builds a command line, runs the whole program in this process and returns its exit status
    // with everything it wrote to stderr meanwhile.
    Result RunFile(const std::string& file) {
        // A fresh data folder for every run, so one run's stores don't answer the next one's checks.
        std::vector<std::string> args = {"gallery", "--script", file, "--data-dir", Path("data" + std::to_string(runs++))};
        // The pointers lead into the strings of args, so args must outlive the call to Main and
        // must not change once this list is filled.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // GoogleTest allows one stderr capture at a time. Each capture has to be collected before
        // the next run starts, so nothing may return between this line and GetCapturedStderr.
        testing::internal::CaptureStderr();
        Result r;
        r.status = App::Main(int(argv.size()), argv.data());
        r.stderrText = testing::internal::GetCapturedStderr();
        return r;
    }
    // Numbers the data folders: data0, data1 and so on. GoogleTest builds a new fixture object for
    // each test, so the count starts again at 0 there.
    int runs = 0;
};

TEST_F(ScriptRun, EveryCommandPlaysTheFixtureScenesAndTheRunEndsWithStatusZero) {
    // The same seed is set again by "seed 7" in the script. The first draw from 0 to 1000000 after
    // it must therefore equal roll, which is how the test knows the number to expect in the log.
    // Anything else that drew a number between the seed and the tap would break the match.
    Random::Seed(7);
    const int roll = Random::Range(0, 1000000);
    const std::string shot = Path("shot.bmp");
    // The text is a format string: the first {} takes roll and the second the screenshot path, so
    // a literal brace would have to be doubled. Frames run at 60 a second: the drag over 0.5 s
    // gives 30 drag frames, and the move over 0.25 s adds 15 to the same counter, hence 45.
    const std::string script = fmt::format(R"(# every command on the fixture scenes
pref volume 0.75
save chapter 3

expect log woke with volume 0.75 and chapter 3
expect pref volume 0.75
expect save chapter 3
expect scene Room
expect active Room/Panel false
key escape
expect active Room/Panel true
key f10
expect log f10 pressed

# the token follows the pointer while it is held
drag Token to world 3 -1 over 0.5
expect field Token PointerProbe dropPoint [3, -1]
expect field Token PointerProbe dragFrames 30
press world 3 -1
move world 0 2 over 0.25
release
expect field Token PointerProbe dropPoint [0, 2]
expect field Token PointerProbe dragFrames 45

hold Button 1.5
expect field Button PointerProbe heldSeconds 1.5
expect field Button PointerProbe ups 1
expect sound Click
seed 7
tap-world 2 1
expect log roll {}
screenshot "{}"
until scene Hall within 1
wait 0.1
expect music Theme
expect errors 0
expect lines gallery.log 1 woke with volume 0.75
expect lines gallery.log 0 "space is not"
tap "Main Camera"
)",
                                           roll, shot);
    // The last line taps the camera object (no probe there): it is found and pressed like any other.
    const Result r = RunScript(script);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // A failed or refused line is reported as "script:" and its number, so a run without trouble
    // must not print that prefix at all.
    EXPECT_EQ(Count(r.stderrText, "script:"), 0) << r.stderrText;
    // This form of file_size throws when the file does not exist, which GoogleTest also reports as
    // a failure. The lower bound rules out a picture that has a header and no pixels.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_TRUE(EngineLog::Contains("[Script] Done"));
}

TEST_F(ScriptRun, AFailedCheckEndsTheRunWithItsLine) {
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"expect scene Room\nexpect scene Hall\nexpect scene Nowhere", "script:2: expected scene \"Hall\", saw \"Room\""},
        {"until active Room/Panel within 0.5", "script:1: expected \"Room/Panel\" active within 0.5 s, saw it inactive"},
        {"until scene Hall", "script:1: expected scene \"Hall\" within 10 s, saw \"Room\""},
        {"tap Nobody", "script:1: expected an active object \"Nobody\" on screen, saw no such object"},
        {"tap-world 20 0", "script:1: expected world (20, 0) on screen, saw it at (2960, 540), off the 1920x1080 screen"},
        {"drag Token to world 0 -6",
         "script:1: expected world (0, -6) on screen, saw it at (960, -60), off the 1920x1080 screen"},
        {"tap Room/Panel", "script:1: expected an active object \"Room/Panel\" on screen, saw it inactive"},
        {"# hidden at start\nexpect active Room/Panel true", "script:2: expected \"Room/Panel\" active true, saw false"},
        {"expect field Button PointerProbe ups 1", "script:1: expected Button.PointerProbe.ups = 1, saw 0"},
        {"expect field Button Camera depth 0", "script:1: expected Button.Camera.depth = 0, saw no Camera on \"Button\""},
        {"expect field Button PointerProbe colour 0",
         "script:1: expected Button.PointerProbe.colour = 0, saw no field \"colour\" in PointerProbe"},
        {"expect sound Click", "script:1: expected sound \"Click\" played, saw no sound played"},
        {"tap Button\nexpect sound Clack", "script:2: expected sound \"Clack\" played, saw only \"Click\""},
        {"expect pref volume 0.5", "script:1: expected pref \"volume\" = 0.5, saw no value"},
        {"pref volume 0.25\nexpect pref volume 0.5", "script:2: expected pref \"volume\" = 0.5, saw 0.25"},
        {"save chapter 3\nexpect save chapter \"3\"", "script:2: expected save \"chapter\" = \"3\", saw 3 (int)"},
        {"expect save chapter 3", "script:1: expected save \"chapter\" = 3, saw no value"},
        {"release", "script:1: expected a pressed pointer to release, saw it up"},
        {"press Button\npress Token", "script:2: expected the pointer up before pressing \"Token\", saw it still held down"},
        {"expect log never said", "script:1: expected a log line containing \"never said\", saw none"},
        {"tap Button\nwait 0.1\nexpect music Theme", "script:3: expected music \"Theme\", saw no music"},
        {"wait 1\nframe 30\npress Button", "script:2: expected frame 30 still to come, saw frame 60"},
        {"frame 5\nrelease\npress Token", "script:1: expected a pressed pointer to release, saw it up"},
        {"frame 5\npress Token\npress Button",
         "script:1: expected the pointer up before pressing \"Button\", saw it still held down"},
        {"key space\nkey space\nexpect errors 0",
         "script:3: expected 0 error lines in the log, saw 2: \"space is not a key this room takes\", "
         "\"space is not a key this room takes\""},
        {"expect errors 1", "script:1: expected 1 error lines in the log, saw 0"},
        {"key f10\nexpect lines gallery.log 2 f10 pressed",
         "script:2: expected 2 lines of \"gallery.log\" containing \"f10 pressed\", saw 1"},
        {"expect lines nothing.jsonl 0 x",
         "script:1: expected 0 lines of \"nothing.jsonl\" containing \"x\", saw \"nothing.jsonl\" unreadable: it "
         "cannot be opened"},
    };
    for (const auto& c : cases) {
        // Some rows expect the very same text, such as the two about releasing a pointer that is
        // up. Without clearing, the history check below could be met by an earlier row's entry.
        EngineLog::ClearHistory();
        const Result r = RunScript(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        // The added line break makes the message end where the row ends, so extra text after "saw
        // 0" would fail the match.
        const std::string line = std::string(c.line) + "\n";
        EXPECT_NE(r.stderrText.find(line), std::string::npos) << c.script << "\n---\n" << r.stderrText;
        // Printed as it is, logged once (the log's own stderr copy), and nothing after it ran.
        EXPECT_TRUE(EngineLog::Contains(c.line)) << c.script;
        // Each expected message holds "script:" exactly once. Equal counts therefore mean that no
        // other script line was reported, however many copies of the expected one reached stderr.
        EXPECT_EQ(Count(r.stderrText, "script:"), Count(r.stderrText, c.line)) << r.stderrText;
    }
}

TEST_F(ScriptRun, TheGameQuittingPassesOnlyWhenNoLineIsLeft) {
    Result r = RunScript("key f11\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // The comment is not a line to play, so the failure belongs to "wait 1". It is still counted,
    // which makes that line number 3.
    r = RunScript("key f11\n# the game is gone now\nwait 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.stderrText.find("script:3: expected the game running to play this line, saw it quit\n"),
              std::string::npos)
        << r.stderrText;
}

TEST_F(ScriptRun, AMistakeInTheScriptStopsItBeforeTheGameStarts) {
    Result r = RunScript("wait 1\ntapp Button\nkey f13\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.stderrText.find("script:2: unknown command \"tapp\""), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("script:3: expected \"key escape|f10"), std::string::npos) << r.stderrText;
    EXPECT_FALSE(EngineLog::Contains("woke with"));  // the first scene never opened

    r = RunFile(Path("missing.script"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.stderrText.find("could not be read"), std::string::npos) << r.stderrText;
}

// Both paths exist, so testing for existence is not enough to refuse them. Reading /dev/zero
// yields bytes without end, so the size limit has to stop the reading itself; waiting for the end
// of the file would hang the run.
TEST_F(ScriptRun, AFolderOrAnEndlessFileIsNoScript) {
    std::filesystem::create_directories(Path("folder.script"));
    const struct {
        std::string file;
        const char* why;
    } cases[] = {
        {Path("folder.script"), "it is a folder"},
        {"/dev/zero", "it is larger than"},
    };
    for (const auto& c : cases) {
        const Result r = RunFile(c.file);
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_NE(r.stderrText.find("could not be read: " + std::string(c.why)), std::string::npos) << r.stderrText;
        EXPECT_FALSE(EngineLog::Contains("woke with"));
    }
}

}  // namespace
}  // namespace automationtest
