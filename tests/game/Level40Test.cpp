// Level 40 (scene "3_8"), the lock marks, played by tapping each window of the lock until
// it shows the sign the note on the wall gives for it.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/render/SpriteRenderer.h"

namespace {

const char* const kNote[] = {"square", "circle", "star", "triangle"};  // as drawn on the note
constexpr int kMarks = 4;

class Level_3_8 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("3_8", 40); }
    static std::string Mark(int k) { return "Lock/Mark" + std::to_string(k); }
    std::string Sign(int k) const { return Get<engine::SpriteRenderer>(Mark(k))->sprite.path; }
    static std::string Wanted(int k) { return std::string("art/level/3_8/mark_") + kNote[k] + ".svg"; }
    // Taps window k until it shows its sign from the note (four taps go all the way round).
    void SetRight(int k) {
        for (int tap = 0; tap < kMarks && Sign(k) != Wanted(k); ++tap) ASSERT_TRUE(h.Tap(Mark(k)));
        ASSERT_EQ(Sign(k), Wanted(k));
    }
    bool LockOn() { return Get<engine::Animator>("Lock")->IsInState("Locked"); }
};

TEST_F(Level_3_8, TheSignsOfTheNoteOpenTheChest) {
    Shot("locked");
    const std::string first = Sign(0);
    ASSERT_TRUE(h.Tap(Mark(0)));
    EXPECT_NE(Sign(0), first);
    for (int k = 0; k < kMarks; ++k) {
        EXPECT_TRUE(LockOn());
        SetRight(k);
    }
    h.Wait(0.1f);
    EXPECT_FALSE(LockOn());
    EXPECT_TRUE(Visible("TouchWall"));
    EXPECT_EQ(Played("U1_Unlock"), 1);
    h.Wait(1.0f);
    Shot("opening");
    EXPECT_TRUE(NotPassed());
    ASSERT_TRUE(h.RunUntil([&] { return PanelOpen(); }, 4));
    EXPECT_TRUE(Passed());
}

// Each window right once is not enough: they must all be right at the same time.
TEST_F(Level_3_8, OneWindowTurnedPastItsSignKeepsTheLockOn) {
    for (int k = 0; k < kMarks - 1; ++k) SetRight(k);
    ASSERT_TRUE(h.Tap(Mark(0)));  // past its sign
    SetRight(kMarks - 1);
    h.Wait(0.5f);
    EXPECT_TRUE(LockOn());
    EXPECT_FALSE(Visible("TouchWall"));
    // The window wraps round from star to circle on its way back.
    for (int tap = 0; tap < kMarks - 1; ++tap) ASSERT_TRUE(h.Tap(Mark(0)));
    EXPECT_EQ(Sign(0), Wanted(0));
    h.Wait(0.1f);
    EXPECT_FALSE(LockOn());
    ASSERT_TRUE(h.RunUntil([&] { return PanelOpen(); }, 4));
    EXPECT_TRUE(Passed());
}

}  // namespace
