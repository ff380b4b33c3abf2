// Level 13 (scene "1_13"), itching ears: the side to scratch is read off the seven pupils, as
// a player reads it, and the ear on that side is tapped. Answers after a wrong ear are
// random, from a fixed seed.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level13Controller.h"

namespace {

using Amberlane::Level::Level13Controller;

class Level_1_13 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        h.driver().Seed(13);
        Play("1_13", 13);
        ctrl = engine::World::Instance().FindObjectOfType<Level13Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    // Pupils looking left and right.
    std::pair<int, int> Looks() const {
        int left = 0, right = 0;
        for (int i = 0; i < 7; ++i) {
            const float x = h.Find("Face/Eyes/Eye" + std::to_string(i) + "/Pupil")->transform().localPosition().x;
            left += x < -0.15f ? 1 : 0;
            right += x > 0.15f ? 1 : 0;
        }
        return {left, right};
    }
    // The ear the majority looks at; five eyes against two, always.
    std::string Majority() const {
        const auto [left, right] = Looks();
        EXPECT_EQ(left + right, 7);
        EXPECT_TRUE((left == 5 && right == 2) || (left == 2 && right == 5)) << left << " left, " << right << " right";
        return left > right ? "Face/LeftEar" : "Face/RightEar";
    }
    static std::string Other(const std::string& ear) { return ear == "Face/LeftEar" ? "Face/RightEar" : "Face/LeftEar"; }
    // Tap an ear and wait out the scratch, the lock and the eyes' turn.
    void Scratch(const std::string& ear) {
        ASSERT_TRUE(h.Tap(ear));
        h.Wait(1.6f);
    }
    int Lamps() const {
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            n += Get<engine::SpriteRenderer>("Chest/Lock/Lamp" + std::to_string(i))->color.a > 0.5f ? 1 : 0;
        return n;
    }
    float Lid() const { return h.Find("Chest/Lid")->transform().localRotation(); }

    Level13Controller* ctrl = nullptr;
};

TEST_F(Level_1_13, FourRightEarsOpenTheChest) {
    for (int step = 1; step <= 4; ++step) {
        Scratch(Majority());
        if (step < 4) {
            EXPECT_EQ(Lamps(), step);
            EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
        }
    }
    EXPECT_EQ(ctrl->currentDirectStatus, 4);
    EXPECT_GT(Lid(), 30.f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(1.6f);  // the lid ends its swing, then the pass
    EXPECT_TRUE(Passed());
    // The hand's clip and the tap's sequence both mark each itch: each counts once.
    EXPECT_EQ(Played("L13_Ear"), 4);
    EXPECT_EQ(Played("L13_Lock"), 3);
    EXPECT_EQ(Played("U1_Unlock"), 1);
}

TEST_F(Level_1_13, AWrongEarAtTheLastStepResetsTheLockWithANewAnswer) {
    for (int step = 1; step <= 3; ++step) Scratch(Majority());
    ASSERT_EQ(Lamps(), 3);
    Scratch(Other(Majority()));
    EXPECT_EQ(ctrl->currentDirectStatus, 0);
    EXPECT_EQ(Lamps(), 0);
    EXPECT_NEAR(Lid(), 0.f, 1e-3);
    EXPECT_EQ(Played("U1_Unlock"), 0);
    EXPECT_EQ(ctrl->direction.size(), 4u);
    h.Wait(2.0f);
    EXPECT_TRUE(NotPassed());
    // Four right ears in a row open it, whatever went before.
    for (int step = 1; step <= 4; ++step) Scratch(Majority());
    h.Wait(1.6f);  // the lid ends its swing, then the pass
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_13, TheWallTakesTapsWhileTheHandScratches) {
    const std::string ear = Majority();
    ASSERT_TRUE(h.Tap(ear));
    ASSERT_TRUE(h.Tap(Other(ear)));  // ignored: the step is under way
    h.Wait(1.6f);
    EXPECT_EQ(ctrl->currentDirectStatus, 1);
    EXPECT_EQ(Played("L13_Ear"), 1);
}

TEST_F(Level_1_13, TheLockHasAsManyStepsAsItsSetting) {
    // A shorter lock: the chest opens after its own last step.
    ctrl->passCount = 2;
    ctrl->direction.resize(2);
    Scratch(Majority());
    EXPECT_EQ(Lamps(), 1);
    Scratch(Majority());
    EXPECT_EQ(ctrl->currentDirectStatus, 2);
    EXPECT_EQ(Played("U1_Unlock"), 1);
    h.Wait(1.6f);  // the lid ends its swing, then the pass
    EXPECT_TRUE(Passed());
}

}  // namespace
