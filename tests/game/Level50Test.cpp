// Level 50, the developing tray, played by dipping the print and swirling it side to side.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class Level_4_7 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("4_7", 50); }

    // Takes the print down to `y` (in the water by default), still held.
    void Dip(float y = -3.3f) {
        ASSERT_TRUE(h.Press("Photo"));
        ASSERT_TRUE(h.Move(engine::Vec2{0, y}, 0.4f));
    }
    // Side-to-side strokes at height `y`.
    void Swirl(int strokes, float y = -3.3f) {
        for (int i = 0; i < strokes; ++i, ++stroke_) ASSERT_TRUE(h.Move(engine::Vec2{stroke_ % 2 ? -2.f : 2.f, y}, 0.2f));
    }
    float Developed(const std::string& picture) const { return Get<engine::SpriteRenderer>("Photo/" + picture)->color.a; }

private:
    int stroke_ = 0;
};

TEST_F(Level_4_7, SolveOverTwoDips) {
    Shot("1-start");
    const engine::Vec3 hung = Position("Photo");
    Dip();
    Swirl(2);
    EXPECT_TRUE(h.ExpectSound("U1_Water_S"));
    const float partly = Developed("Parents");
    EXPECT_GT(partly, 0.f);
    EXPECT_LT(partly, 1.f);
    Shot("2-swirling");
    // Let go early: back where it hung, upright, nothing passed, and the picture stays as far as it got.
    ASSERT_TRUE(h.Release());
    h.Wait(2.5f);
    EXPECT_TRUE(NotPassed());
    EXPECT_NEAR(Position("Photo").x, hung.x, 1e-3f);
    EXPECT_NEAR(Position("Photo").y, hung.y, 1e-3f);
    EXPECT_NEAR(h.Find("Photo")->transform().rotation(), 0, 1e-3f);
    EXPECT_EQ(Developed("Parents"), partly);

    // The second dip carries on: the parents come out whole, then the child, who needs only 0.7.
    Dip();
    int strokes = 0;
    while (Developed("Parents") < 1.f && strokes < 60) Swirl(1), ++strokes;
    ASSERT_GE(Developed("Parents"), 1.f);
    EXPECT_LT(Developed("Child"), 0.2f);
    while (Developed("Child") < 0.7f && strokes < 120) Swirl(1), ++strokes;
    ASSERT_GE(Developed("Child"), 0.7f);
    EXPECT_LT(Developed("Child"), 0.9f);
    Shot("3-both-out");
    // Still held, the level waits for the release.
    h.Wait(2.5f);
    EXPECT_TRUE(NotPassed());
    ASSERT_TRUE(h.Release());
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(1.8f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
    Shot("4-passed");
}

TEST_F(Level_4_7, UpAndDownOrAboveTheWaterDevelopsNothing) {
    // In the water but moved only up and down.
    Dip();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(h.Move(engine::Vec2{0, i % 2 ? -3.3f : -3.0f}, 0.2f));
    // Out of the water, swirled hard.
    ASSERT_TRUE(h.Move(engine::Vec2{0, 0.5f}, 0.3f));
    Swirl(40, 0.5f);
    ASSERT_TRUE(h.Release());
    h.Wait(3.f);
    EXPECT_EQ(Developed("Parents"), 0.f);
    EXPECT_EQ(Developed("Child"), 0.f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    EXPECT_TRUE(NotPassed());
}

}  // namespace
