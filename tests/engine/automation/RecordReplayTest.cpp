// `frame N` groups, and sessions recorded with --record and replayed with --script on the
// fixture scenes (no colliders or UI there, so every press is written at its screen point).
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fstream>
#include <sstream>

#include "AutomationFixture.h"
#include "engine/automation/Script.h"
#include "engine/core/Random.h"

using namespace engine;

namespace automationtest {
namespace {

class RecordReplay : public AutomationTest {
protected:
    struct Result {
        int status = -1;
        std::string stderrText;
    };
    Result Run(const std::string& script, const std::string& data, const std::string& record = {}) {
        std::vector<std::string> args = {"gallery", "--script", script, "--data-dir", Path(data)};
        if (!record.empty()) args.insert(args.end(), {"--record", record});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EngineLog::ClearHistory();
        testing::internal::CaptureStderr();
        Result r;
        r.status = App::Main(int(argv.size()), argv.data());
        r.stderrText = testing::internal::GetCapturedStderr();
        return r;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The lines after `frame N` share frame N: two moves in one frame count as one frame of drag,
// and the press is held from frame 30 to the release on frame 40.
TEST_F(RecordReplay, TheLinesAfterAFrameLinePlayTogetherOnThatFrame) {
    Write("run.script", R"(frame 30
press world -3 0
frame 31
move world -2 0
move world 0 1
frame 40
release world 1 1
expect field Token PointerProbe heldSeconds 0.16666667
expect field Token PointerProbe dragFrames 1
expect field Token PointerProbe dropPoint [1, 1]
frame 45
key escape down
frame 50
key escape up
expect active Room/Panel true
)");
    const Result r = Run(Path("run.script"), "data");
    EXPECT_EQ(r.status, 0) << r.stderrText;
}

TEST_F(RecordReplay, FrameLinesMustCountUp) {
    std::vector<std::string> errors;
    ParseScript("frame 10\nframe 10\nframe 9\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "script:3: frame 9 comes after frame 10: frame lines must count up");
}

// A hold and a flick depend on their frames: held a frame longer, the hold reads 1/60 s more;
// the flick's drop point and its count of dragged frames come from every frame's position.
TEST_F(RecordReplay, ARecordingWithAHoldAndAFlickReplaysToTheSameState) {
    const std::string checks = R"(expect field Button PointerProbe heldSeconds 0.75
expect field Button PointerProbe ups 1
expect field Token PointerProbe dragFrames 6
expect field Token PointerProbe dropPoint [3, -1]
expect active Room/Panel true
expect pref volume 0.5
expect save chapter 2
)";
    Write("session.script", "pref volume 0.5\nsave chapter 2\nwait 0.5\nhold Button 0.75\nwait 0.2\n"
                            "drag Token to world 3 -1 over 0.1\nwait 0.3\nkey escape\nwait 0.25\n" + checks);
    const Result recorded = Run(Path("session.script"), "recorded", Path("recording.script"));
    ASSERT_EQ(recorded.status, 0) << recorded.stderrText;

    const std::string recording = Read("recording.script");
    // The state it started from, the seed, and the gestures frame by frame.
    for (const char* line : {"\npref volume 0.5\n", "\nsave chapter 2\n", "\nseed 12345\n", "\nframe 30\npress screen ",
                             "\nframe 75\nrelease\n", "\nkey escape\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << " in:\n" << recording;

    // Replayed on an empty folder, with the same checks after it.
    Write("replay.script", recording + checks);
    const Result replayed = Run(Path("replay.script"), "replayed");
    EXPECT_EQ(replayed.status, 0) << replayed.stderrText << "\n---\n" << recording;
    EXPECT_EQ(Read("replayed/prefs.json"), Read("recorded/prefs.json"));
    EXPECT_EQ(Read("replayed/SaveFile.json"), Read("recorded/SaveFile.json"));
}

// A script's own seed lines are replayed before the same frames: each tap rolls the number
// its seed gives.
TEST_F(RecordReplay, SeedsSetDuringTheRunAreReplayedWhereTheyWere) {
    Random::Seed(7);
    const int first = Random::Range(0, 1000000);
    Random::Seed(9);
    const int second = Random::Range(0, 1000000);
    const std::string checks =
        fmt::format("expect log roll {}\nexpect log roll {}\nexpect scene Hall\n", first, second);
    Write("session.script", "wait 0.2\nseed 7\ntap-world 2 1\nwait 0.3\nseed 9\ntap-world 2 1\nwait 0.2\n" + checks);
    const Result recorded = Run(Path("session.script"), "recorded", Path("recording.script"));
    ASSERT_EQ(recorded.status, 0) << recorded.stderrText;
    const std::string recording = Read("recording.script");
    EXPECT_NE(recording.find("\nseed 7\nframe 12\npress screen "), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nseed 9\n"), std::string::npos) << recording;

    Write("replay.script", recording + checks);
    const Result replayed = Run(Path("replay.script"), "replayed");
    EXPECT_EQ(replayed.status, 0) << replayed.stderrText << "\n---\n" << recording;
}

// A recording that can't be written stops the run before the game starts, and says why.
TEST_F(RecordReplay, ARecordingThatCannotBeWrittenIsRefusedAtTheStart) {
    Write("run.script", "wait 0.1\n");
    const Result r = Run(Path("run.script"), "data", Path("no-such-folder/recording.script"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.stderrText.find("the recording can't be written to"), std::string::npos) << r.stderrText;
}

}  // namespace
}  // namespace automationtest
