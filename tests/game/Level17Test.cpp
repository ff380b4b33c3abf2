// Level 17, the fish and the caves, played through drags and taps: each fish is pulled out of
// the stone face sideways, the open mouth is tapped, and the caves are tried, the lamps
// telling the player how far the right order goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level17Controller.h"

namespace {

using Amberlane::Level::Level17Controller;
using engine::Vec2;
using engine::Vec3;

const char* const kFish[] = {"FishL1", "FishL2", "FishL3", "FishR1", "FishR2", "FishR3"};
constexpr float kSweep = 0.7f;  // the mask's way in, and out again

class Level_2_2 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_2", 17);
        ctrl = engine::World::Instance().FindObjectOfType<Level17Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    static std::string Path(const std::string& fish) { return "Ground1/" + fish; }
    // Takes a fish by its tail and pulls it `distance` outwards.
    void Pull(const std::string& fish, float distance, bool release = true) {
        const Vec3 at = Position(Path(fish));
        const float out = fish[4] == 'L' ? -1.f : 1.f;
        const Vec2 tail{at.x + out * 0.8f, at.y};
        ASSERT_TRUE(h.Press(tail));
        ASSERT_TRUE(h.Move(tail + Vec2{out * distance, 0}, 0.5f));
        if (release) {
            ASSERT_TRUE(h.Release());
        }
    }
    void PullAllFish() {
        for (const char* fish : kFish) {
            Pull(fish, 3.5f);
            h.Wait(0.3f);
        }
    }
    void EnterCaves() {
        PullAllFish();
        ASSERT_TRUE(h.UntilActive("Ground1/OpenMouth", 1));
        ASSERT_TRUE(h.Tap("Ground1/OpenMouth"));
        ASSERT_TRUE(h.UntilActive("Ground2", 2));
        h.Wait(1.0f);
    }
    // The lamp picture showing, -1 for none.
    int LampsLit() const {
        for (int i = 0; i < 4; ++i)
            if (h.ExpectActive("Ground2/Progress" + std::to_string(i), true)) return i;
        return -1;
    }
    void Cave(bool left) {
        ASSERT_TRUE(h.Tap(left ? "Ground2/LeftCave" : "Ground2/RightCave"));
        h.Wait(2 * kSweep + 0.2f);
    }

    Level17Controller* ctrl = nullptr;
};

TEST_F(Level_2_2, Solve) {
    EXPECT_TRUE(h.ExpectActive("Ground1/CloseMouth", true));
    Shot("1-face");
    for (int i = 0; i < 6; ++i) {
        Pull(kFish[i], 3.5f);
        h.Wait(0.3f);
        EXPECT_EQ(ctrl->fishCount, i + 1);
        EXPECT_EQ(Played("L17_Fish"), i + 1);
        // Loose, it flies off under its own weight.
        EXPECT_TRUE(h.ExpectActive("Ground1/OpenMouth", i == 5));
    }
    EXPECT_EQ(Played("L17_Crow"), 1);
    Shot("2-mouth-open");
    EXPECT_TRUE(h.ExpectActive("Ground1/CloseMouth", false));
    h.Wait(5.0f);
    for (const char* fish : kFish) EXPECT_EQ(h.Find(Path(fish)), nullptr) << fish << " should be gone";

    ASSERT_TRUE(h.Tap("Ground1/OpenMouth"));
    ASSERT_TRUE(h.UntilActive("Ground2", 2));
    h.Wait(1.0f);
    EXPECT_TRUE(h.ExpectActive("LevelBase/LevelUI/BackButton", false));
    EXPECT_EQ(LampsLit(), 0);
    Shot("3-caves");

    // Trying the caves: a wrong one puts the lamps out, so the order is found step by step.
    const bool order[] = {true, false, false, true};
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(h.Tap(!order[step] ? "Ground2/LeftCave" : "Ground2/RightCave"));  // the wrong one first
        h.Wait(0.5f);
        if (step == 2) Shot("4-sweep");
        h.Wait(2 * kSweep - 0.3f);
        EXPECT_EQ(LampsLit(), 0) << "step " << step;
        for (int again = 0; again <= step; ++again) Cave(order[again]);
        if (step < 3) {
            EXPECT_EQ(LampsLit(), step + 1);
        }
    }
    EXPECT_EQ(Played("L17_TV"), 1);
    EXPECT_TRUE(h.ExpectActive("Ending", true));
    EXPECT_TRUE(h.ExpectActive("Ground2", false));
    EXPECT_TRUE(NotPassed());
    h.Wait(1.2f);  // two seconds from the mask's way in
    EXPECT_TRUE(Passed());
    Shot("5-passed");
}

TEST_F(Level_2_2, AFishLetGoTooSoonSlidesBackAndCountsOnce) {
    const float rest = Position(Path("FishL2")).x;
    Pull("FishL2", 1.0f);
    h.Wait(0.6f);
    EXPECT_NEAR(Position(Path("FishL2")).x, rest, 1e-3);
    EXPECT_EQ(ctrl->fishCount, 0);

    // Both the far end and the pull's length call it out, while still held: one fish, one count.
    Pull("FishR3", 3.5f, false);
    ASSERT_TRUE(h.Move(Position(Path("FishR3")).xy(), 0.3f));
    ASSERT_TRUE(h.Release());
    h.Wait(0.5f);
    EXPECT_EQ(ctrl->fishCount, 1);
    EXPECT_EQ(Played("L17_Fish"), 1);
}

TEST_F(Level_2_2, AWrongCaveAtTheLastStepStartsTheOrderAgain) {
    EnterCaves();
    for (bool left : {true, false, false}) Cave(left);
    EXPECT_EQ(LampsLit(), 3);
    Cave(false);  // the last one is left
    EXPECT_EQ(LampsLit(), 0);
    EXPECT_EQ(ctrl->currentHoleStatus, 0);
    EXPECT_TRUE(h.ExpectActive("Ground2", true));
    h.Wait(2.5f);
    EXPECT_TRUE(NotPassed());

    // Out to the face and back in: the order starts again there too.
    Cave(true);
    EXPECT_EQ(LampsLit(), 1);
    ASSERT_TRUE(h.Tap("Ground2/BackArrow"));
    ASSERT_TRUE(h.UntilActive("Ground1", 2));
    h.Wait(1.0f);
    EXPECT_TRUE(h.ExpectActive("LevelBase/LevelUI/BackButton", true));
    ASSERT_TRUE(h.Tap("Ground1/OpenMouth"));
    ASSERT_TRUE(h.UntilActive("Ground2", 2));
    h.Wait(1.0f);
    EXPECT_EQ(LampsLit(), 0);
}

}  // namespace
