// Level 3, the two V shapes, played by dragging them apart past their lines (x = -4 and 4).
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/BoxCollider2D.h"

class Level_1_3 : public gametest::LevelPlayTest {
protected:
    // Drags a shape by its grip (the middle of its collider) so that it would end at world x.
    bool Slide(const std::string& shape, float toX) {
        const float grip = Get<engine::BoxCollider2D>(shape)->offset.x;
        return h.Drag(shape, engine::Vec2{toX + grip, Position(shape).y}, 0.5f);
    }
    bool Grabbable(const std::string& shape) const { return Get<engine::BoxCollider2D>(shape)->enabled(); }
};

TEST_F(Level_1_3, Solve) {
    Play("1_3", 3);
    ASSERT_TRUE(Slide("LeftV", -5.f));
    ASSERT_TRUE(Slide("RightV", 5.f));
    h.RunFrames(2);  // the pass runs on the frame after both are out
    EXPECT_TRUE(Passed());

    // The shapes can't be taken any more.
    EXPECT_FALSE(Grabbable("LeftV"));
    EXPECT_FALSE(Grabbable("RightV"));
    ASSERT_TRUE(h.Drag("LeftV", engine::Vec2{-1, -1.2f}, 0.3f));
    EXPECT_FLOAT_EQ(Position("LeftV").x, -5.f);
}

TEST_F(Level_1_3, ShapesStayOnTheirOwnSides) {
    Play("1_3", 3);
    // Pushed inwards they don't move; pulled far out they stop short of the edge.
    ASSERT_TRUE(Slide("LeftV", 2.f));
    EXPECT_FLOAT_EQ(Position("LeftV").x, -0.9f);
    ASSERT_TRUE(Slide("RightV", -2.f));
    EXPECT_FLOAT_EQ(Position("RightV").x, 0.9f);
    ASSERT_TRUE(Slide("LeftV", -9.f));
    EXPECT_FLOAT_EQ(Position("LeftV").x, -7.8f);
    EXPECT_FLOAT_EQ(Position("LeftV").y, -1.2f);  // x only
    h.Wait(0.5f);
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_1_3, BothMustBePastTheirLinesAtOnce) {
    Play("1_3", 3);
    ASSERT_TRUE(Slide("LeftV", -5.f));
    h.Wait(0.5f);
    EXPECT_TRUE(NotPassed());

    // Back inside its line, then the other one out: never both at once.
    ASSERT_TRUE(Slide("LeftV", -2.f));
    ASSERT_TRUE(Slide("RightV", 5.f));
    h.Wait(0.5f);
    EXPECT_TRUE(NotPassed());

    // Just short of the line is not past it.
    ASSERT_TRUE(Slide("LeftV", -3.9f));
    h.Wait(0.5f);
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(Grabbable("LeftV"));

    ASSERT_TRUE(Slide("LeftV", -4.5f));
    h.RunFrames(2);
    EXPECT_TRUE(Passed());
}
