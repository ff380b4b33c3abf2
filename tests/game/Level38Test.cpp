// Level 38 (scene "3_6"), the fern, shaken by dragging the hand left and right. The spores
// still on the fern are counted as a player sees them: pods with a spore in them.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/Collider2D.h"

namespace {

constexpr int kPods = 8;

class Level_3_6 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        h.driver().Seed(38);
        Play("3_6", 38);
    }
    int SporesOn() {
        int n = 0;
        for (int k = 0; k < kPods; ++k) n += h.Find("Hand/Fern/Pod" + std::to_string(k))->transform().childCount();
        return n;
    }
    // One brisk swing of the held hand to x (over 30 pixels a frame), then a stop.
    void Swing(float x) {
        h.Move(engine::Vec2{x, -1.0f}, 0.1f);
        h.Wait(0.2f);
    }
};

TEST_F(Level_3_6, ShakenBareTheHandWithdrawsAndTheSporesRise) {
    ASSERT_EQ(SporesOn(), kPods);
    Shot("full");
    ASSERT_TRUE(h.Press(engine::Vec2{0, -1.0f}));
    float x = 2.5f;
    for (int swing = 0; swing < 40 && SporesOn() > 0; ++swing, x = -x) Swing(x);
    ASSERT_EQ(SporesOn(), 0);
    Shot("bare");
    h.Release();
    EXPECT_GE(Played("L38_SorusGrass"), 2);
    EXPECT_FALSE(Get<engine::Collider2D>("Hand")->enabled());
    EXPECT_FALSE(Visible("ShakeHint"));
    EXPECT_TRUE(NotPassed());
    // 2 s still, 3 s away, then the sound after 1 s and the cloud; the pass at its end.
    h.Wait(4.5f);
    EXPECT_LT(Position("Hand").y, -20.f);
    h.Wait(1.2f);
    Shot("cloud");
    EXPECT_TRUE(h.ExpectSound("L38_Sorus"));
    ASSERT_TRUE(h.RunUntil([&] { return PanelOpen(); }, 3));
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("L38_Sorus"), 1);
}

// One brisk push one way is one shake, however long it goes on; a stop re-arms that same
// way; a slow drift sheds nothing.
TEST_F(Level_3_6, ShakingOneWayReleasesOnceUntilTheHandStops) {
    ASSERT_TRUE(h.Press(engine::Vec2{0, -1.0f}));
    h.Move(engine::Vec2{-1.0f, -1.0f}, 1.0f);
    EXPECT_EQ(SporesOn(), kPods);
    h.Wait(0.2f);
    h.Move(engine::Vec2{1.5f, -1.0f}, 0.1f);
    const int afterFirst = SporesOn();
    EXPECT_LT(afterFirst, kPods);
    EXPECT_GE(afterFirst, kPods - 2);
    h.Move(engine::Vec2{3.5f, -1.0f}, 0.05f);
    EXPECT_EQ(SporesOn(), afterFirst);
    h.Wait(0.3f);
    h.Move(engine::Vec2{1.5f, -1.0f}, 0.1f);
    h.Wait(0.3f);
    const int afterSecond = SporesOn();
    EXPECT_LT(afterSecond, afterFirst);
    h.Move(engine::Vec2{3.5f, -1.0f}, 0.1f);
    EXPECT_LT(SporesOn(), afterSecond);
    h.Release();
    h.Wait(1.0f);
    EXPECT_TRUE(Get<engine::Collider2D>("Hand")->enabled());
    EXPECT_TRUE(NotPassed());
}

}  // namespace
