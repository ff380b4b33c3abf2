// Level 28 (scene "2_13"), fish signs, played by tapping the fish. The player reads the sign
// each fish must wear off the tablet over it and taps the fish until it wears that sign.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level28Controller.h"
#include "game/levelitem/Level28Fish.h"

namespace {

using Amberlane::Level::Level28Fish;

constexpr int kFish = 4;
constexpr int kSigns = 4;

class Level_2_13 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("2_13", 28); }

    static std::string FishPath(int n) { return "Fish" + std::to_string(n); }
    std::string Worn(int n) const { return Get<engine::SpriteRenderer>(FishPath(n) + "/Body/Sign")->sprite.path; }
    std::string Asked(int n) const {
        return Get<engine::SpriteRenderer>("Tablet/Plaque" + std::to_string(n))->sprite.path;
    }
    // Taps the fish until it wears its sign, at most once round; returns the taps it took.
    int TapUntilRight(int n) {
        int taps = 0;
        while (Worn(n) != Asked(n) && taps < kSigns) {
            if (!h.Tap(FishPath(n))) return -1;
            h.Wait(0.1f);
            ++taps;
        }
        return taps;
    }
    bool Lit(int n) const { return Get<engine::Animator>(FishPath(n))->IsInState("Lit"); }
};

TEST_F(Level_2_13, Solve) {
    // Every fish starts on the second sign; the last one already wears its own.
    for (int n = 1; n <= kFish; ++n) EXPECT_NE(Worn(n).find("sign_eye"), std::string::npos) << n;
    EXPECT_EQ(Worn(4), Asked(4));

    EXPECT_EQ(TapUntilRight(1), 1);
    EXPECT_EQ(TapUntilRight(3), 2);
    h.Wait(2.0f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    // The second fish goes round past the last sign to the first.
    EXPECT_EQ(TapUntilRight(2), 3);
    EXPECT_EQ(Get<Level28Fish>("Fish2")->status, 0);
    for (int n = 1; n <= kFish; ++n) EXPECT_EQ(Worn(n), Asked(n)) << n;
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));

    // The fish light up 1.2 s later, the fish-head chime comes 1 s after the solve.
    h.Wait(1.0f);
    EXPECT_FALSE(Lit(1));
    h.Wait(0.4f);
    for (int n = 1; n <= kFish; ++n) EXPECT_TRUE(Lit(n)) << n;
    EXPECT_EQ(Played("U1_FishHead"), 1);

    // Taps no longer reach the fish.
    ASSERT_TRUE(h.Tap("Fish4"));
    EXPECT_EQ(Worn(4), Asked(4));

    h.Wait(3.0f);  // the pass comes 5 s after the solve
    EXPECT_TRUE(NotPassed());
    h.Wait(0.8f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("U1_FishHead"), 1);
}

TEST_F(Level_2_13, OneFishOnTheWrongSignHoldsThePass) {
    // The fourth fish, which was right, is tapped off its sign first.
    ASSERT_TRUE(h.Tap("Fish4"));
    h.Wait(0.1f);
    EXPECT_NE(Worn(4), Asked(4));
    EXPECT_EQ(TapUntilRight(1), 1);
    EXPECT_EQ(TapUntilRight(2), 3);
    // The third fish goes one sign too far: wave is asked, it goes on round to moon.
    EXPECT_EQ(TapUntilRight(3), 2);
    ASSERT_TRUE(h.Tap("Fish3"));
    h.Wait(0.2f);
    EXPECT_NE(Worn(3), Asked(3));
    EXPECT_EQ(Get<Level28Fish>("Fish3")->status, 0);
    h.Wait(6.0f);
    EXPECT_TRUE(NotPassed());
    EXPECT_EQ(Played("U1_FishHead"), 0);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    for (int n = 1; n <= kFish; ++n) EXPECT_FALSE(Lit(n)) << n;

    // Each goes once round to its sign again, and the level is passed once.
    EXPECT_EQ(TapUntilRight(3), 3);
    EXPECT_EQ(TapUntilRight(4), 3);
    h.Wait(5.2f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("U1_FishHead"), 1);
}

}  // namespace
