// Level 46 (scene "4_3"), berry rows and pies, played by stroking each row of berry marks
// with one finger, end to end, then dragging the slices onto the plates.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::Vec2;

constexpr int kBig = 5, kSmall = 7;

class Level_4_3 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("4_3", 46);
    }
    static std::string Berry(int pie, bool big, int index) {
        return "Ground1/Pies/Pie" + std::to_string(pie) + (big ? "/BigRow/Big" : "/SmallRow/Small") +
               std::to_string(index);
    }
    static int Count(bool big) { return big ? kBig : kSmall; }
    Vec2 At(int pie, bool big, int index) const { return Position(Berry(pie, big, index)).xy(); }
    bool Picked(int pie, bool big, int index) const {
        engine::GameObject* look = engine::World::Instance().FindIncludingInactive(Berry(pie, big, index) + "/Berry");
        return look && look->activeSelf();
    }
    int PickedIn(int pie, bool big) const {
        int n = 0;
        for (int i = 1; i <= Count(big); ++i) n += Picked(pie, big, i) ? 1 : 0;
        return n;
    }
    // One stroke over berries `from` to `to` of a row, beginning on the first, lifting on the last.
    void Stroke(int pie, bool big, int from, int to) {
        ASSERT_TRUE(h.Press(At(pie, big, from)));
        const int step = to >= from ? 1 : -1;
        for (int i = from + step; i != to + step; i += step) ASSERT_TRUE(h.Move(At(pie, big, i), 0.1f));
        ASSERT_TRUE(h.Release());
        h.Wait(0.1f);
    }
};

TEST_F(Level_4_3, Solve) {
    Shot("pie0");
    for (int pie = 0; pie < 3; ++pie) {
        ASSERT_NEAR(At(pie, true, 1).x, -2, 0.01f) << "pie " << pie << " is not in front";
        Stroke(pie, true, 1, kBig);
        EXPECT_EQ(PickedIn(pie, true), kBig);
        // Backwards, from the far end down to 1, does as well.
        Stroke(pie, false, kSmall, 1);
        EXPECT_EQ(PickedIn(pie, false), kSmall);
        EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
        if (pie == 0) Shot("pie0-done");
        h.Wait(1.6f + 1.0f + 2.1f);  // cream, then the next tart slides in
        if (pie < 2) { EXPECT_TRUE(h.ExpectActive("DontTouchWall", false)); }
    }
    EXPECT_EQ(Played("L46_Berry"), 3 * (kBig + kSmall));
    EXPECT_EQ(Played("L46_Cream"), 3);
    ASSERT_TRUE(h.UntilActive("Ground2", 2));
    h.Wait(1.2f);
    Shot("slices");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(NotPassed());
        ASSERT_TRUE(h.Drag("Ground2/Slice" + std::to_string(i), "Ground2/Plate" + std::to_string(i), 0.5f));
        EXPECT_EQ(h.Find("Ground2/Slice" + std::to_string(i)), nullptr);
        EXPECT_TRUE(h.ExpectActive("Ground2/Plate" + std::to_string(i) + "/Slice", true));
    }
    Shot("plated");
    h.Wait(1.4f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.2f);
    EXPECT_TRUE(Passed());
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_HomeSweetHome", true));
}

TEST_F(Level_4_3, AStrokeThatSkipsABerryUndoesOnlyItsOwnRow) {
    Stroke(0, true, 1, kBig);
    ASSERT_EQ(PickedIn(0, true), kBig);
    // Small row: 1 and 2, then straight over 3 onto 4.
    ASSERT_TRUE(h.Press(At(0, false, 1)));
    ASSERT_TRUE(h.Move(At(0, false, 2), 0.1f));
    EXPECT_EQ(PickedIn(0, false), 2);
    ASSERT_TRUE(h.Move(At(0, false, 4)));
    EXPECT_EQ(PickedIn(0, false), 0);
    ASSERT_TRUE(h.Release());
    EXPECT_EQ(PickedIn(0, true), kBig) << "the done row was unpicked";
    for (int i = 1; i <= kBig; ++i) EXPECT_FALSE(Get<engine::Collider2D>(Berry(0, true, i))->enabled());
    // The small row takes a whole stroke again.
    Stroke(0, false, 1, kSmall);
    EXPECT_EQ(PickedIn(0, false), kSmall);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
}

TEST_F(Level_4_3, StrokesThatDoNotRunEndToEndUndoTheRow) {
    // Lifted one short of the end.
    Stroke(0, false, 1, kSmall - 1);
    EXPECT_EQ(PickedIn(0, false), 0);
    // Begun in the middle: nothing is picked.
    Stroke(0, false, 4, kSmall);
    EXPECT_EQ(PickedIn(0, false), 0);
    // Slid off the row onto the tart between the rows.
    ASSERT_TRUE(h.Press(At(0, true, 1)));
    ASSERT_TRUE(h.Move(At(0, true, 3), 0.2f));
    EXPECT_EQ(PickedIn(0, true), 3);
    ASSERT_TRUE(h.Move(At(0, true, 3) + Vec2{0, -0.95f}, 0.2f));
    EXPECT_EQ(PickedIn(0, true), 0);
    ASSERT_TRUE(h.Release());
    // With the big row done, a stroke sliding from it onto the small row keeps the big row.
    Stroke(0, true, 1, kBig);
    ASSERT_TRUE(h.Press(At(0, true, kBig)));
    ASSERT_TRUE(h.Move(At(0, false, kSmall), 0.3f));
    ASSERT_TRUE(h.Release());
    EXPECT_EQ(PickedIn(0, true), kBig);
    EXPECT_EQ(PickedIn(0, false), 0);
    h.Wait(3.f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    EXPECT_TRUE(NotPassed());
}

}  // namespace
