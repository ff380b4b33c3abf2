// Level 1, the tadpole, played through taps: three taps a second apart grow it into the sun.
#include <gtest/gtest.h>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"

using Level_1_1 = gametest::LevelPlayTest;

TEST_F(Level_1_1, Solve) {
    Play("1_1", 1);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(h.Tap("Tadpole"));
        EXPECT_EQ(Get<engine::Animator>("Tadpole")->GetInteger("Status"), step);
        h.Wait(1.1f);
    }
    EXPECT_EQ(Played("U1_Water"), 3);
    for (const auto& call : engine::Audio::Recorded())
        if (call.kind == engine::AudioCallKind::Play && call.id == "U1_Water") { EXPECT_FLOAT_EQ(call.offset, 4.328f); }
    EXPECT_EQ(Played("U1_PaDa"), 1);
    // The last step's leap turned the tadpole into the sun.
    EXPECT_TRUE(h.ExpectActive("BigSun", true));
    EXPECT_TRUE(h.ExpectActive("Tadpole/Body", false));
    EXPECT_TRUE(h.ExpectActive("SmallSun", false));

    // Grown up, it takes no more taps.
    ASSERT_TRUE(h.Tap("Tadpole"));
    EXPECT_EQ(Played("U1_Water"), 3);

    // The pass comes 4.25 s after the last step's second is over.
    h.Wait(3.9f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

// Each tap pressed and lifted within one frame, as a quick finger or a slow frame gives it.
TEST_F(Level_1_1, SolveWithQuickTaps) {
    Play("1_1", 1);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(h.QuickTap("Tadpole"));
        EXPECT_EQ(Get<engine::Animator>("Tadpole")->GetInteger("Status"), step);
        h.Wait(1.1f);
    }
    EXPECT_TRUE(h.ExpectActive("BigSun", true));
    h.Wait(4.3f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_1, TapsWhileItGrowsDoNotCount) {
    Play("1_1", 1);
    ASSERT_TRUE(h.Tap("Tadpole"));
    h.Wait(0.4f);
    ASSERT_TRUE(h.Tap("Tadpole"));
    EXPECT_EQ(Get<engine::Animator>("Tadpole")->GetInteger("Status"), 1);
    EXPECT_EQ(Played("U1_Water"), 1);
    h.Wait(0.7f);
    ASSERT_TRUE(h.Tap("Tadpole"));
    EXPECT_EQ(Get<engine::Animator>("Tadpole")->GetInteger("Status"), 2);
}

TEST_F(Level_1_1, SwipesAndTwoStepsDoNotPass) {
    Play("1_1", 1);
    // A swipe that ends on the tadpole is no tap.
    const engine::Vec3 at = Position("Tadpole");
    ASSERT_TRUE(h.Drag(engine::Vec2{at.x - 1.2f, at.y}, engine::Vec2{at.x - 0.45f, at.y}, 0.2f));
    h.Wait(1.1f);
    EXPECT_EQ(Get<engine::Animator>("Tadpole")->GetInteger("Status"), 0);

    ASSERT_TRUE(h.Tap("Tadpole"));
    h.Wait(1.1f);
    ASSERT_TRUE(h.Tap("Tadpole"));
    h.Wait(6.f);
    EXPECT_EQ(Get<engine::Animator>("Tadpole")->GetInteger("Status"), 2);
    EXPECT_TRUE(h.ExpectActive("BigSun", false));
    EXPECT_TRUE(NotPassed());
}
