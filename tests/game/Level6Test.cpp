// Level 6, the goose, played by tapping its two sides. The way home is left, right, right, left.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"

namespace {

constexpr float kTurn = 0.8f;  // the head's turn (0.6 s) and a moment more

class Level_1_6 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_6", 6);
    }
    // Taps each side in turn ('L' or 'R'), waiting out the head's turn after each.
    void Turns(const std::string& taps) {
        for (char c : taps) {
            ASSERT_TRUE(h.Tap(c == 'L' ? "LeftZone" : "RightZone"));
            h.Wait(kTurn);
        }
    }
    // Which lanterns are lit, as "1100".
    std::string Lit() {
        std::string s;
        for (int i = 1; i <= 4; ++i)
            s += Get<engine::Animator>("Lights/Light" + std::to_string(i))->GetBool("IsCorrect") ? '1' : '0';
        return s;
    }
};

TEST_F(Level_1_6, Solve) {
    Shot("1-start");
    Turns("R");
    EXPECT_EQ(Lit(), "0000");
    Turns("LRR");
    EXPECT_EQ(Lit(), "1110");
    Shot("2-three-lit");
    EXPECT_TRUE(h.ExpectActive("PassWall", false));
    Turns("L");
    EXPECT_EQ(Lit(), "1111");
    EXPECT_TRUE(h.ExpectActive("PassWall", true));

    // The wall takes the next tap: nothing more is counted.
    ASSERT_TRUE(h.Tap("LeftZone"));
    EXPECT_EQ(Get<engine::Animator>("Goose")->GetCurrentStateName(), "Idle");

    // The goose fades away and the man walks home; the door shuts behind him.
    h.Wait(1.5f);
    Shot("3-ending");
    h.Wait(1.5f);
    EXPECT_FLOAT_EQ(Get<engine::SkeletonAnimation>("Goose")->skeleton().color().a, 0.f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);  // 4 s after the last tap
    EXPECT_TRUE(Passed());
    EXPECT_TRUE(Get<engine::Animator>("Door")->IsInState("Closed"));
    EXPECT_GT(Position("Man").x, 5.f);
    Shot("4-home");
}

TEST_F(Level_1_6, TheLastFourTapsPassEvenWhenTheLightsLag) {
    // The second left puts the lights out and they stay out through both rights, but the
    // last four taps are the way home.
    Turns("LL");
    EXPECT_EQ(Lit(), "0000");
    Turns("RR");
    EXPECT_EQ(Lit(), "0000");
    Turns("L");
    EXPECT_EQ(Lit(), "1000");
    h.Wait(4.f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_6, AWrongTurnStartsOverAndATapDuringATurnIsNotCounted) {
    Turns("LRL");
    EXPECT_EQ(Lit(), "0000");
    Turns("L");
    EXPECT_EQ(Lit(), "1000");

    // A tap while the head is still turning finds the zone shut.
    const engine::Vec3 right = Position("RightZone");
    ASSERT_TRUE(h.Tap("RightZone"));
    h.Wait(0.1f);
    ASSERT_TRUE(h.TapWorld(engine::Vec2{right.x, right.y}));
    h.Wait(kTurn);
    EXPECT_EQ(Lit(), "1100");
    // Counted, that tap would have made the last four taps R, R, R, L.
    Turns("RL");
    EXPECT_EQ(Lit(), "1111");
    h.Wait(4.1f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_6, WrongWaysDoNotPass) {
    Turns("RRLLRLRR");
    h.Wait(4.5f);
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(h.ExpectActive("PassWall", false));
}

}  // namespace
