// Level 39 (scene "3_7"), the rainbow mouth, played by holding the head and letting go when
// the rainbow's tip is under the next shut eye, as a player would judge it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/Collider2D.h"

namespace {

constexpr int kEyes = 4;

class Level_3_7 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("3_7", 39); }
    static std::string Eye(int k) { return "Eye" + std::to_string(k); }
    float Tip() const { return Position("RainbowRoot/RainbowMask").x; }
    bool Open(int k) { return !Get<engine::Animator>(Eye(k))->IsInState("Shut"); }
    int OpenCount() {
        int n = 0;
        for (int k = 0; k < kEyes; ++k) n += Open(k) ? 1 : 0;
        return n;
    }
    // Holds the mouth until the tip is under eye k (or for `seconds` when k < 0), lets go,
    // and waits for the rainbow to come back in.
    void Push(int k, float seconds = 0) {
        ASSERT_TRUE(h.Press("Head"));
        if (k >= 0) ASSERT_TRUE(h.RunUntil([&] { return std::fabs(Tip() - Position(Eye(k)).x) < 0.1f; }, 6));
        else h.Wait(seconds);
        h.Release();
        h.Wait(1.1f);
    }
};

TEST_F(Level_3_7, EachEyeOpensWhenTheRainbowStopsUnderItThenTheRainbowShines) {
    for (int k = 0; k < kEyes; ++k) {
        EXPECT_EQ(OpenCount(), k);
        Push(k);
        EXPECT_TRUE(Open(k)) << "eye " << k;
        Shot("eye" + std::to_string(k));
    }
    EXPECT_EQ(Played("L39_Open_Eye"), kEyes);
    EXPECT_FALSE(Get<engine::Collider2D>("Head")->enabled());
    // Back in, it comes out all at once and lights up; the scene passes when it has.
    EXPECT_NEAR(Position("RainbowRoot/RainbowMask/RainbowInside").x, -5.56f + 13.26f, 0.01f);
    EXPECT_TRUE(NotPassed());
    h.Wait(1.0f);
    Shot("shining");
    ASSERT_TRUE(h.RunUntil([&] { return PanelOpen(); }, 3));
    EXPECT_TRUE(Passed());
}

// Too short, too long and the wrong eye's spot all cost nothing, and the mouth takes the
// next press each time.
TEST_F(Level_3_7, AMissedStopOpensNothingAndTheMouthTakesAnotherTry) {
    Push(-1, 0.5f);  // tip short of the first eye
    EXPECT_EQ(OpenCount(), 0);
    Push(1);         // under the second eye while the first is still shut
    EXPECT_EQ(OpenCount(), 0);
    Push(-1, 5.5f);  // all the way out
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_NEAR(Tip(), -5.56f, 0.01f);
    Push(0);
    EXPECT_TRUE(Open(0));
    EXPECT_EQ(OpenCount(), 1);
    h.Wait(2.0f);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
