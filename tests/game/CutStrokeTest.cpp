// The line a cutting finger draws, in a level with its own cut (4) and in one with the shared
// cut handle (18): it follows the finger from the cut zone, fades after the lift, and a stroke
// begun off the cut zones draws nothing.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "game/function/CutStroke.h"

namespace {

using Amberlane::Function::CutStroke;
using engine::Vec2;

struct CutLevel {
    const char* scene;
    int id;
    const char* top;
    const char* bottom;
    Vec2 offZone;  // a point of the level's background
};

class CutStrokeTest : public gametest::LevelPlayTest, public testing::WithParamInterface<CutLevel> {
protected:
    void SetUp() override {
        Play(GetParam().scene, GetParam().id);
        stroke = engine::World::Instance().FindObjectOfType<CutStroke>();
        ASSERT_NE(stroke, nullptr);
    }
    // Pieces of the line on screen now.
    int Shown() const {
        int n = 0;
        for (int i = 0; i < CutStroke::kSegments; ++i) n += Visible("LevelBase/CutStroke/Piece" + std::to_string(i));
        return n;
    }
    CutStroke* stroke = nullptr;
};

TEST_P(CutStrokeTest, TheCutDrawsALineThatFollowsTheFingerAndFadesAfterTheLift) {
    const CutLevel& c = GetParam();
    const engine::Vec3 top = Position(c.top), bottom = Position(c.bottom);
    EXPECT_EQ(Shown(), 0);
    ASSERT_TRUE(h.Press(c.top));
    const Vec2 halfway{(top.x + bottom.x) / 2, (top.y + bottom.y) / 2};
    ASSERT_TRUE(h.Move(halfway, 0.25f));
    EXPECT_TRUE(stroke->isDrawing());
    EXPECT_GE(Shown(), 3);
    // The newest piece ends at the finger.
    const engine::Vec3 newest = Position("LevelBase/CutStroke/Piece" + std::to_string(stroke->points() - 2));
    EXPECT_NEAR(newest.x, halfway.x, 0.5f);
    EXPECT_NEAR(newest.y, halfway.y, 0.5f);
    Shot("mid-cut");
    ASSERT_TRUE(h.Move(c.bottom, 0.25f));
    ASSERT_TRUE(h.Release());
    h.RunFrames(2);
    EXPECT_FALSE(stroke->isDrawing());
    EXPECT_GT(Shown(), 0);  // still fading
    h.Wait(0.4f);
    EXPECT_EQ(Shown(), 0);
}

TEST_P(CutStrokeTest, AStrokeBegunOffTheCutZonesDrawsNothing) {
    const CutLevel& c = GetParam();
    ASSERT_TRUE(h.Press(c.offZone));
    ASSERT_TRUE(h.Move(c.bottom, 0.3f));
    EXPECT_FALSE(stroke->isDrawing());
    EXPECT_EQ(Shown(), 0);
    ASSERT_TRUE(h.Release());
}

INSTANTIATE_TEST_SUITE_P(Levels, CutStrokeTest,
                         testing::Values(CutLevel{"1_4", 4, "DoubleBaby/CutTop", "DoubleBaby/CutBottom", {-6, 2}},
                                         CutLevel{"2_3", 18, "Ground1/CutTop", "Ground1/CutBottom", {-2.4f, 0.9f}}),
                         [](const testing::TestParamInfo<CutLevel>& info) {
                             return std::string("Level") + std::to_string(info.param.id);
                         });

}  // namespace
