// Level 19, the puppet theater, played through taps: five acts, each tapped once the one
// before has ended, then the knight's bow.
#include <gtest/gtest.h>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level19Controller.h"

namespace {

using Amberlane::Level::Level19Controller;

constexpr float kAct = 2.4f;  // the scene's acts end with their Finish event here

class Level_2_4 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_4", 19);
        ctrl = engine::World::Instance().FindObjectOfType<Level19Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    int Act() { return Get<engine::Animator>("Ground1/Theater")->GetInteger("Status"); }

    Level19Controller* ctrl = nullptr;
};

TEST_F(Level_2_4, Solve) {
    Shot("1-theater");
    for (int act = 1; act <= 5; ++act) {
        ASSERT_TRUE(h.Tap("Ground1/Theater"));
        EXPECT_EQ(Act(), act);
        EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
        h.Wait(1.0f);
        if (act == 3) Shot("2-act-3");
        h.Wait(kAct - 1.0f + 0.1f);
        EXPECT_EQ(Played("L19_Curtain"), 2 * act);
        EXPECT_EQ(Played("L19_Puppet"), 2 * act);
        EXPECT_TRUE(h.ExpectActive("DontTouchWall", act == 5)) << "after act " << act;
    }
    // A second later the stage changes to the bow.
    ASSERT_TRUE(h.UntilActive("Ground2", 2.5f));
    EXPECT_TRUE(h.ExpectActive("Ground1", false));
    h.Wait(1.5f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    Shot("3-bow");
    ASSERT_TRUE(h.Tap("Ground2/Knight"));
    // A second tap while the black comes down moves nothing on.
    h.Wait(0.2f);
    ASSERT_TRUE(h.TapWorld(Position("Ground2/Knight").xy() + engine::Vec2{0, 1.5f}));
    ASSERT_TRUE(h.UntilActive("Ground3", 2));
    EXPECT_EQ(ctrl->status, 2);
    EXPECT_TRUE(NotPassed());
    h.Wait(2.5f);
    Shot("4-empty");
    h.Wait(1.2f);  // the flowers, then a second
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_4, TapsDuringAnActAreHeldOff) {
    ASSERT_TRUE(h.Tap("Ground1/Theater"));
    h.Wait(0.5f);
    ASSERT_TRUE(h.Tap("Ground1/Theater"));
    h.Wait(1.0f);
    ASSERT_TRUE(h.Tap("Ground1/Theater"));
    EXPECT_EQ(Act(), 1);
    EXPECT_EQ(ctrl->theaterStatus, 1);
    // The wall comes down only at the act's end.
    h.Wait(kAct - 1.5f - 0.2f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(0.3f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    ASSERT_TRUE(h.Tap("Ground1/Theater"));
    EXPECT_EQ(Act(), 2);
    h.Wait(6.0f);
    EXPECT_TRUE(h.ExpectActive("Ground1", true));
    EXPECT_TRUE(NotPassed());
}

}  // namespace
