// Level 18, cutting hearts, played through cut strokes: from the scissors mark down to the
// ring below the dashed heart, six times, the marks moving on after each heart.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level18Controller.h"

namespace {

using Amberlane::Level::Level18Controller;
using engine::Vec3;

class Level_2_3 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_3", 18);
        ctrl = engine::World::Instance().FindObjectOfType<Level18Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    void Stroke(const std::string& from, const std::string& to) {
        ASSERT_TRUE(h.Drag("Ground1/" + from, "Ground1/" + to, 0.3f));
        h.Wait(0.2f);
    }
    static std::string Heart(int i) { return "Ground1/Heart" + std::to_string(i); }
    static std::string Sheet(int i) { return "Ground1/Sheet" + std::to_string(i); }

    Level18Controller* ctrl = nullptr;
};

TEST_F(Level_2_3, Solve) {
    Shot("1-strip");
    const float firstX = Position("Ground1/CutTop").x;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(h.ExpectActive(Heart(i), true));
        // The marks sit over the heart to cut.
        EXPECT_NEAR(Position("Ground1/CutTop").x, Position(Heart(i)).x, 1e-3);
        EXPECT_NEAR(Position("Ground1/CutBottom").x, firstX + 0.5f * i, 1e-3);
        Stroke("CutTop", "CutBottom");
        EXPECT_EQ(ctrl->status, i + 1);
        EXPECT_EQ(Played("L18_Cut"), i + 1);
        EXPECT_TRUE(h.ExpectActive(Sheet(i), true));
        EXPECT_TRUE(h.ExpectActive(Heart(i), false));
        if (i == 2) Shot("2-three-cut");
    }
    EXPECT_TRUE(h.ExpectActive("Ground1/Chain", true));
    EXPECT_TRUE(h.ExpectLog("CUT"));
    Shot("3-chain");

    // More strokes cut nothing.
    Stroke("CutTop", "CutBottom");
    EXPECT_EQ(Played("L18_Cut"), 6);

    ASSERT_TRUE(h.UntilActive("Ground2", 3));
    EXPECT_TRUE(h.ExpectActive("Ground1", false));
    EXPECT_TRUE(NotPassed());
    h.Wait(1.2f);
    Shot("4-garland");
    h.Wait(1.5f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_3, StrokesThatDoNotCrossTheHeartCutNothing) {
    // Lifted on the desk, the cut starts over.
    ASSERT_TRUE(h.Drag("Ground1/CutTop", engine::Vec2{-0.2f, 1.2f}, 0.3f));
    // A tap on the lower mark alone lifts onto the desk behind it.
    ASSERT_TRUE(h.Tap("Ground1/CutBottom"));
    // Begun on the desk, it ends on a mark but was never a cut.
    ASSERT_TRUE(h.Drag(engine::Vec2{-2.4f, 0.9f}, "Ground1/CutBottom", 0.3f));
    h.Wait(0.3f);
    EXPECT_EQ(ctrl->status, 0);
    EXPECT_EQ(Played("L18_Cut"), 0);
    EXPECT_TRUE(h.ExpectActive(Sheet(0), false));

    // From the bottom up is a cut as well.
    Stroke("CutBottom", "CutTop");
    EXPECT_EQ(ctrl->status, 1);
    h.Wait(3.0f);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
