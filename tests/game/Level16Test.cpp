// Level 16, finger sequence, played through drags and taps: the loose hand is carried to the
// wrist and tapped; then each round's moves are watched on the big hand, as the player sees
// them, and tapped back on the arm and the fingers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level16Controller.h"

namespace {

using Amberlane::Level::Level16Controller;
using engine::Vec2;
using engine::Vec3;

// Where the player taps for each move the big hand shows.
const std::map<std::string, std::string> kZoneOfMove = {
    {"Arm", "Ground2/BigHand/Arm"},
    {"ForeFinger", "Ground2/ForeFingerZone"},
    {"MiddleFinger", "Ground2/MiddleFingerZone"},
    {"RingFinger", "Ground2/RingFingerZone"},
    {"LittleFinger", "Ground2/LittleFingerZone"},
};
const Vec3 kBloodPos[] = {{0, -1.2f, 0}, {0, 0, 0}, {0, 1.2f, 0}};
constexpr float kBloodStart = -2.1f;

class Level_2_1 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_1", 16);
        ctrl = engine::World::Instance().FindObjectOfType<Level16Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    Vec2 Wrist() const { return Position("Ground1/ConnectPoint").xy(); }
    // Takes the hand by its palm and lets go with its wrist `off` away from the stitches.
    void CarryHand(Vec2 off) {
        const Vec2 grab = Position("Ground1/Hand").xy() + Vec2{1.4f, -0.5f};
        ASSERT_TRUE(h.Press(grab));
        const Vec2 wristNow = Position("Ground1/Hand").xy();
        ASSERT_TRUE(h.Move(grab + (Wrist() + off - wristNow), 0.6f));
        ASSERT_TRUE(h.Release());
    }
    void EnterStage2() {
        CarryHand({0.3f, 0.2f});
        h.Wait(0.2f);
        ASSERT_TRUE(h.Tap("Ground1/Hand"));
        ASSERT_TRUE(h.UntilActive("Ground2", 2));
        h.Wait(1.0f);  // the black lifts
    }
    engine::Animator* BigHand() const { return Get<engine::Animator>("Ground2/BigHand"); }
    // Watches the big hand until it has been still for a second: the moves it made, in order.
    // With `pull` the ring is pulled first, and watching starts as the finger goes down.
    std::vector<std::string> WatchMoves(bool pull = false) {
        if (pull) {
            const Vec2 ring = Position("Ground2/PullRing").xy();
            h.driver().Press(ring);
            h.driver().Move(ring + Vec2{0, -3.2f}, 0.3f);
            h.driver().Release();
        }
        std::vector<std::string> moves;
        unsigned seen = BigHand()->stateEntries();
        float still = 0;
        h.RunUntil([&] {
            engine::Animator* hand = BigHand();
            if (hand->stateEntries() != seen) {
                seen = hand->stateEntries();
                if (hand->GetCurrentStateName() != "Idle") {
                    moves.push_back(hand->GetCurrentStateName());
                    still = 0;
                }
            }
            still += harness::Harness::kStep;
            return !moves.empty() && still > 1.0f && !h.driver().Busy();
        }, 15);
        return moves;
    }
    void PullRing() {
        ASSERT_TRUE(h.Press("Ground2/PullRing"));
        ASSERT_TRUE(h.Move(Position("Ground2/PullRing").xy() + Vec2{0, -3.2f}, 0.5f));
        ASSERT_TRUE(h.Release());
    }
    void TapMoves(const std::vector<std::string>& moves) {
        for (const std::string& move : moves) {
            ASSERT_TRUE(h.Tap(kZoneOfMove.at(move))) << move;
            h.Wait(0.25f);
        }
    }
    Vec3 Blood() const { return h.Find("Ground2/Tube/Blood")->transform().localPosition(); }

    Level16Controller* ctrl = nullptr;
};

TEST_F(Level_2_1, Solve) {
    Shot("1-table");
    EnterStage2();
    Shot("2-big-hand");
    for (int round = 1; round <= 3; ++round) {
        const std::vector<std::string> moves = WatchMoves(true);
        ASSERT_EQ(moves.size(), size_t(round + 2)) << "round " << round;
        TapMoves(moves);
        h.Wait(1.7f);  // the blood climbs
        EXPECT_NEAR(Blood().y, kBloodPos[round - 1].y, 1e-3) << "round " << round;
        if (round == 2) Shot("3-round-2");
        if (round < 3) {
            EXPECT_TRUE(NotPassed());
        }
    }
    EXPECT_EQ(Played("U1_Blood"), 3);
    EXPECT_TRUE(Passed());
    Shot("4-passed");
}

TEST_F(Level_2_1, AHandLetGoFarFromTheWristLiesDownAgain) {
    const Vec3 start = Position("Ground1/Hand");
    CarryHand({3.1f, 0});
    h.Wait(0.8f);
    EXPECT_NEAR(Position("Ground1/Hand").x, start.x, 1e-3);
    EXPECT_NEAR(Position("Ground1/Hand").y, start.y, 1e-3);
    EXPECT_EQ(Played("U1_Connect"), 0);
    // Not attached, a tap changes nothing.
    ASSERT_TRUE(h.Tap("Ground1/Hand"));
    h.Wait(1.5f);
    EXPECT_TRUE(h.ExpectActive("Ground1", true));

    CarryHand({2.6f, 0.4f});
    EXPECT_EQ(Played("U1_Connect"), 1);
    h.Wait(0.2f);
    // It holds at the wrist.
    EXPECT_NEAR(Position("Ground1/Hand").x, Wrist().x, 1e-3);
    EXPECT_NEAR(Position("Ground1/Hand").y, Wrist().y, 1e-3);
}

TEST_F(Level_2_1, AWrongMoveCountsForNothingAndIdleReplaysTheMoves) {
    EnterStage2();
    // Without the ring, ten seconds of stillness show the moves.
    h.Wait(8.0f);
    EXPECT_EQ(Played("L16_Finger"), 0);
    const std::vector<std::string> moves = WatchMoves();
    ASSERT_EQ(moves.size(), 3u);
    for (const auto& call : engine::Audio::Recorded()) {
        if (call.kind == engine::AudioCallKind::Play && call.id == "L16_Finger") { EXPECT_FLOAT_EQ(call.offset, 1.083f); }
    }

    // One move wrong in the middle: the blood stays.
    std::vector<std::string> wrong = moves;
    wrong[1] = wrong[1] == "LittleFinger" ? "MiddleFinger" : "LittleFinger";
    TapMoves(wrong);
    h.Wait(1.7f);
    EXPECT_NEAR(Blood().y, kBloodStart, 1e-3);
    EXPECT_EQ(Played("U1_Blood"), 0);

    // The taps kept the clock back; now idle again, the moves come once more after ten seconds.
    const int before = Played("L16_Finger");
    h.Wait(7.0f);  // ten seconds from the last tap, with the 1.7 above
    EXPECT_EQ(Played("L16_Finger"), before);
    EXPECT_EQ(WatchMoves(), moves);
    EXPECT_EQ(Played("L16_Finger"), before + 3);

    // The latest taps are what counts: the right row after the wrong one still does it.
    TapMoves(moves);
    h.Wait(1.7f);
    EXPECT_NEAR(Blood().y, kBloodPos[0].y, 1e-3);
    EXPECT_EQ(ctrl->status, 2);
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_2_1, ManyPullsInOneHoldShowTheMovesOnce) {
    EnterStage2();
    const Vec2 ring = Position("Ground2/PullRing").xy();
    ASSERT_TRUE(h.Press("Ground2/PullRing"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.Move(ring + Vec2{0, -3.2f}, 0.3f));
        ASSERT_TRUE(h.Move(ring + Vec2{0, -1.0f}, 0.3f));
    }
    ASSERT_TRUE(h.Release());
    h.Wait(2.0f);
    EXPECT_EQ(Played("L16_Finger"), 3);
    // Let go, it is back up and can be pulled again.
    EXPECT_NEAR(Position("Ground2/PullRing").y, ring.y, 1e-3);
    PullRing();
    h.Wait(2.0f);
    EXPECT_EQ(Played("L16_Finger"), 6);
}

}  // namespace

namespace {

// The controller alone in a small world, for rows the scene doesn't have.
class Level16Rows : public testing::Test {
protected:
    void SetUp() override {
        sink = engine::EngineLog::AddSink([this](const engine::LogEntry& e) { lines.push_back(e.message); });
    }
    void TearDown() override {
        engine::EngineLog::RemoveSink(sink);
        engine::World::Instance().Reset();
    }
    Level16Controller* Load(const std::string& controllerFields) {
        engine::World& world = engine::World::Instance();
        world.Reset();
        const std::string scene = R"({ "objects": [
            { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
            { "name": "Wall", "active": false },
            { "name": "Ctrl", "components": [ { "type": "Level16Controller", "dontTouchWall": "Wall", )" +
                                  controllerFields + R"( } ] } ] })";
        if (!world.LoadSceneFromText("Fixture", scene, engine::LoadSceneMode::Single)) return nullptr;
        return world.Find("Ctrl")->GetComponent<Level16Controller>();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : lines)
            if (line == text) return true;
        return false;
    }

    std::vector<std::string> lines;
    engine::LogSinkId sink{};
};

TEST_F(Level16Rows, AOneMoveRowNeedsTwoTapsAndAnEmptyRowIsReported) {
    Level16Controller* ctrl = Load(R"("round1Action": ["foreFinger"], "round2Action": [])");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->animationName, std::vector<std::string>{"IsForeFinger"});
    // The first tap of a row is only kept.
    ctrl->OnItemClick("IsForeFinger");
    EXPECT_EQ(ctrl->status, 1);
    ctrl->OnItemClick("IsForeFinger");
    EXPECT_EQ(ctrl->status, 2);
    EXPECT_TRUE(ctrl->answerName.empty());
    EXPECT_TRUE(ctrl->animationName.empty());
    EXPECT_TRUE(Logged("Level16 : is not any sction with 2 round"));
}

TEST_F(Level16Rows, ValuesThatAreNoMoveAreLeftOut) {
    Level16Controller* ctrl = Load(R"("status": 3, "round3Action": ["arm", 7, "littelFinger", -1])");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->animationName, (std::vector<std::string>{"IsArm", "IsLittleFinger"}));
}

}  // namespace
