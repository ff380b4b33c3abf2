// Level 20, eyes on a grid, played by pressing eyes and sliding the finger over the tiles:
// each stage's door shows the tiles to fill, and the eyes are walked there tile by tile.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level20Controller.h"
#include "game/levelitem/Level20Items.h"

namespace {

using Amberlane::Level::Level20Controller;
using Amberlane::Level::Level20EyeItem;

constexpr float kDoor = 1.4f;

class Level_2_5 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_5", 20);
        ctrl = engine::World::Instance().FindObjectOfType<Level20Controller>();
        ASSERT_NE(ctrl, nullptr);
        h.Wait(1.0f);  // the first eye shows the way
    }
    static std::string Square(int i) { return "Board/Grid/Square" + std::to_string(i); }
    // Presses the eye and runs the finger over these tiles in turn, then lets go.
    void Slide(const std::string& eye, std::initializer_list<int> tiles) {
        ASSERT_TRUE(h.Press(eye));
        for (int tile : tiles) ASSERT_TRUE(h.Move(Square(tile), 0.15f));
        ASSERT_TRUE(h.Release());
        h.Wait(0.1f);
    }
    // The tile the eye is seen on.
    int TileOf(const std::string& eye) const {
        engine::GameObject* o = h.Find(eye);
        auto* square = o && o->transform().parent()
                           ? o->transform().parent()->gameObject().GetComponent<Amberlane::Level::Level20Square>()
                           : nullptr;
        return square ? square->squareIndex : -1;
    }
    void OpenDoor(int stage) {
        EXPECT_EQ(ctrl->status, stage + 1);
        EXPECT_EQ(Played("L20_WoodenDoorOpen"), stage);
        h.Wait(kDoor + 0.2f);
    }

    Level20Controller* ctrl = nullptr;
};

TEST_F(Level_2_5, Solve) {
    // The first eye walked from the corner two tiles on.
    EXPECT_EQ(TileOf("Eye1"), 5);
    EXPECT_EQ(h.Find("Eye1")->GetComponent<Level20EyeItem>()->currentIndex(), 5);
    EXPECT_EQ(Played("U1_Connect"), 2);

    // Door 1: the middle four.
    Slide("Eye2", {7, 6});
    Slide("Eye3", {8, 9});
    EXPECT_EQ(ctrl->status, 1);
    Slide("Eye4", {11, 10});
    OpenDoor(1);
    Shot("1-door-2");
    // Door 2: the corners.
    Slide("Eye1", {1, 0});
    Slide("Eye2", {2, 3});
    Slide("Eye3", {13, 12});
    Slide("Eye4", {14, 15});
    OpenDoor(2);
    // Door 3: the bottom row.
    Slide("Eye1", {4, 8, 9, 13});
    Slide("Eye2", {7, 11, 10, 14});
    OpenDoor(3);
    Shot("2-door-4");
    // Door 4: the third column.
    Slide("Eye4", {11, 10});
    Slide("Eye1", {9, 5, 6});
    Slide("Eye3", {8, 4, 0, 1, 2});
    EXPECT_EQ(ctrl->status, 5);
    h.Wait(kDoor + 0.5f);
    Shot("3-daylight");
    // The door and the daylight both end the stage: one pass.
    EXPECT_EQ(Played("U1_FishHead"), 1);
    EXPECT_TRUE(NotPassed());
    h.Wait(2.0f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_5, TakenTilesAndDiagonalsStopAnEye) {
    // Down the column into the fourth eye's tile: it stops short.
    Slide("Eye2", {7, 11, 15});
    EXPECT_EQ(TileOf("Eye2"), 11);
    EXPECT_EQ(TileOf("Eye4"), 15);
    // Corner to corner is no step.
    Slide("Eye1", {10});
    EXPECT_EQ(TileOf("Eye1"), 5);
    // Nor is a tile two away, reached in one jump of the finger: the eye stays where it was.
    ASSERT_TRUE(h.Press("Eye3"));
    ASSERT_TRUE(h.Move(Square(8), 0.15f));
    ASSERT_TRUE(h.Move(Square(0)));
    h.Wait(0.1f);
    ASSERT_TRUE(h.Release());
    EXPECT_EQ(TileOf("Eye3"), 8);
    // Filling the first door's tiles out of order still opens it, but only at the release.
    Slide("Eye3", {9});
    Slide("Eye2", {10});
    Slide("Eye4", {14});
    ASSERT_TRUE(h.Press("Eye1"));
    ASSERT_TRUE(h.Move(Square(6), 0.15f));
    EXPECT_EQ(TileOf("Eye1"), 6);
    EXPECT_EQ(ctrl->status, 1);
    ASSERT_TRUE(h.Release());
    EXPECT_EQ(ctrl->status, 1);  // 5 is empty now
    EXPECT_TRUE(NotPassed());
}

}  // namespace
