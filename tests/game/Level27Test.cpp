// Level 27, drops in the ear and bugs in the juicer, played through drags and holds: the boy
// is rolled under each drop the player sees appear, the bugs are carried to the juicer's
// mouth, and its button is held. The drops fall at random, from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level27Controller.h"
#include "game/levelitem/Level27Items.h"

namespace {

using Amberlane::Level::Level27Bug;
using Amberlane::Level::Level27Controller;
using Amberlane::Level::Level27Juicer;
using Amberlane::Level::Level27Water;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr Vec2 kJuicerMouth{6.35f, 2.9f};

class Level_2_12 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_12", 27);
        h.driver().Seed(27);
        ctrl = World::Instance().FindObjectOfType<Level27Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    float OilY() const { return h.Find("Status1/Boy/OilHolder/Oil")->transform().localPosition().y; }
    float EarX() const { return h.Find("Status1/Boy/EarCollider")->transform().position().x; }
    Vec2 BoyGrip() const {
        const Vec3 p = Position("Status1/Boy");
        return {p.x, p.y - 0.6f};
    }
    // The drop still hanging or falling that the player would go for: the oldest one above the ear.
    GameObject* NextDrop() const {
        const float earY = h.Find("Status1/Boy/EarCollider")->transform().position().y;
        for (Level27Water* w : World::Instance().FindObjectsOfType<Level27Water>())
            if (!w->gameObject().isDestroyPending() && w->transform().position().y > earY + 0.3f) return &w->gameObject();
        return nullptr;
    }
    // Rolls the boy so his ear is under the next drop and waits for it to land or miss.
    // With `hold` the boy stays held and the pointer only moves.
    void CatchNextDrop(bool hold) {
        ASSERT_TRUE(h.RunUntil([&] { return NextDrop() != nullptr; }, 3));
        GameObject* drop = NextDrop();
        engine::Handle<GameObject> watched(drop);
        const float dx = drop->transform().position().x - EarX();
        const Vec2 from = BoyGrip();
        const Vec2 to{from.x + dx, from.y};
        if (hold) ASSERT_TRUE(h.Move(to, 0.15f));
        else ASSERT_TRUE(h.Drag(from, to, 0.15f));
        ASSERT_TRUE(h.RunUntil([&] { return !watched || watched->isDestroyPending(); }, 4));
        h.RunFrames(1);
    }
    void FillTheEar() {
        for (int caught = 0; caught < 4; ++caught) {
            const float before = OilY();
            CatchNextDrop(false);
            ASSERT_FLOAT_EQ(OilY(), before + 0.5f) << "drop " << caught;
        }
        ASSERT_FLOAT_EQ(OilY(), Level27Controller::kOilFull);
    }
    void ToStage2() {
        FillTheEar();
        CatchNextDrop(false);  // this release ends the stage
        ASSERT_TRUE(h.UntilActive("Status2", 5));
        h.Wait(2.0f);  // the bugs wake and the black lifts
    }
    void BugIntoJuicer(int n) {
        ASSERT_TRUE(h.Drag("Status2/Bug" + std::to_string(n), kJuicerMouth, 0.4f));
        h.Wait(0.3f);
    }
    Level27Juicer* Juicer() const { return Get<Level27Juicer>("Status2/Juicer"); }
    std::string ButtonSprite() const { return Get<engine::SpriteRenderer>("Status2/JuicerButton")->sprite.path; }

    Level27Controller* ctrl = nullptr;
};

TEST_F(Level_2_12, Solve) {
    FillTheEar();
    EXPECT_EQ(ctrl->status, 1);
    EXPECT_TRUE(ctrl->isTimer);  // drops go on until the stage ends
    CatchNextDrop(false);
    EXPECT_FALSE(ctrl->isTimer);
    EXPECT_GE(Played("L27_Ear"), 4);
    ASSERT_TRUE(h.UntilActive("Status2", 5));
    EXPECT_TRUE(h.ExpectActive("Status1", false));
    EXPECT_EQ(ctrl->status, 2);
    h.Wait(2.0f);

    for (int n = 1; n <= 4; ++n) BugIntoJuicer(n);
    EXPECT_EQ(ctrl->bugCount, 4);
    h.Wait(0.6f);
    EXPECT_TRUE(h.ExpectActive("Status2/Juicer/Lid", true));
    EXPECT_TRUE(Juicer()->startTimer);
    // The bugs are in the jar, not on the floor.
    for (int n = 1; n <= 4; ++n) {
        const Vec3 p = Position("Status2/Bug" + std::to_string(n));
        EXPECT_GT(p.x, 4.9f);
        EXPECT_LT(p.x, 7.8f);
        EXPECT_GT(p.y, -1.2f);
    }

    ASSERT_TRUE(h.Hold("Status2/JuicerButton", 5.3f));
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    EXPECT_EQ(h.Find("Status2/BugArmy"), nullptr);
    EXPECT_TRUE(h.ExpectSound("U1_Juicing"));
    h.Wait(1.9f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.2f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_12, DropsMissTheEarWhenTheBoyStaysPut) {
    h.Wait(12);
    EXPECT_FLOAT_EQ(OilY(), -5.f);
    EXPECT_EQ(Played("L27_Ear"), 0);
    EXPECT_TRUE(ctrl->isTimer);
    EXPECT_EQ(ctrl->status, 1);
    // Every drop that fell is gone again: the floor or its five seconds took it.
    EXPECT_LE(World::Instance().FindObjectsOfType<Level27Water>().size(), 5u);
}

TEST_F(Level_2_12, AFullEarWaitsWhileTheBoyIsHeld) {
    ASSERT_TRUE(h.Press(BoyGrip()));
    for (int caught = 0; caught < 5; ++caught) CatchNextDrop(true);
    EXPECT_FLOAT_EQ(OilY(), Level27Controller::kOilFull);
    EXPECT_FALSE(ctrl->isTimer);  // no more drops...
    h.Wait(2.0f);
    EXPECT_EQ(ctrl->status, 1);  // ...but the stage waits for the release
    ASSERT_TRUE(h.Release());
    ASSERT_TRUE(h.UntilActive("Status2", 5));
    EXPECT_EQ(ctrl->status, 2);
}

TEST_F(Level_2_12, BugsOutsideTheMouthFallOrStayAndTheButtonWaitsForTheLid) {
    ToStage2();
    // Pressed before the lid, the button only moves.
    ASSERT_TRUE(h.Press("Status2/JuicerButton"));
    h.Wait(1.0f);
    EXPECT_NE(ButtonSprite().find("button_down"), std::string::npos);
    ASSERT_TRUE(h.Release());
    EXPECT_NE(ButtonSprite().find("button_up"), std::string::npos);
    EXPECT_FLOAT_EQ(Juicer()->timer, 0.f);
    EXPECT_NE(h.Find("Status2/BugArmy"), nullptr);

    // Dropped high beside the juicer, a bug falls to the floor in front of it...
    ASSERT_TRUE(h.Drag("Status2/Bug1", Vec2{3.5f, 1.0f}, 0.4f));
    h.Wait(1.5f);
    const Vec3 fell = Position("Status2/Bug1");
    EXPECT_GE(fell.y, -4.2f);
    EXPECT_LE(fell.y, -3.9f);
    EXPECT_FALSE(Get<Level27Bug>("Status2/Bug1")->isFall);
    // ...dropped low it stays where it is, and both can be picked up again.
    ASSERT_TRUE(h.Drag("Status2/Bug2", Vec2{-2.0f, -3.0f}, 0.4f));
    h.Wait(0.5f);
    EXPECT_NEAR(Position("Status2/Bug2").y, -3.0f, 0.05f);
    BugIntoJuicer(1);
    BugIntoJuicer(2);
    EXPECT_EQ(ctrl->bugCount, 2);
    EXPECT_FALSE(Juicer()->startTimer);

    // A bug in the juicer can't be taken out.
    EXPECT_EQ(Get<Amberlane::Function::Drag>("Status2/Bug1"), nullptr);
    const Vec3 inside = Position("Status2/Bug1");
    h.Drag("Status2/Bug1", Vec2{-4, -3}, 0.3f);
    h.Wait(0.5f);
    EXPECT_GT(Position("Status2/Bug1").x, 4.9f);
    EXPECT_NEAR(Position("Status2/Bug1").y, inside.y, 0.5f);
}

TEST_F(Level_2_12, HoldsOnTheButtonAddUp) {
    ToStage2();
    for (int n = 1; n <= 4; ++n) BugIntoJuicer(n);
    h.Wait(0.6f);
    const auto gauge = [&] { return h.Find("Status2/HoldGauge/Fill")->transform().localScale().x; };
    EXPECT_FLOAT_EQ(gauge(), 0);
    ASSERT_TRUE(h.Hold("Status2/JuicerButton", 3.0f));
    h.Wait(0.5f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    EXPECT_NEAR(gauge(), 0.6f, 0.02f);  // the gauge keeps what was held
    ASSERT_TRUE(h.Hold("Status2/JuicerButton", 2.3f));
    EXPECT_GE(Juicer()->timer, 5.f);
    EXPECT_FLOAT_EQ(gauge(), 1);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(2.1f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_12, LeftIdleEachStageHintsItsNextMove) {
    const char* roll = "Status1/Boy/HintRoll";
    h.Wait(6.0f);  // 7 s in
    EXPECT_FALSE(Visible(roll));
    h.Wait(1.5f);
    EXPECT_TRUE(Visible(roll));
    Shot("hint-roll");
    CatchNextDrop(false);  // a drop in the ear: the wait starts over
    EXPECT_FALSE(Visible(roll));

    CatchNextDrop(false);
    Shot("ear-filling");
    while (OilY() < Level27Controller::kOilFull) CatchNextDrop(false);
    CatchNextDrop(false);  // this release ends the stage
    ASSERT_TRUE(h.UntilActive("Status2", 5));
    h.Wait(2.0f);  // 2 s into the stage
    EXPECT_FALSE(Visible(roll));
    h.Wait(5.0f);
    EXPECT_FALSE(Visible("Hint/Bugs"));
    h.Wait(1.5f);
    EXPECT_TRUE(Visible("Hint/Bugs"));
    Shot("hint-bugs");
    for (int n = 1; n <= 4; ++n) BugIntoJuicer(n);
    EXPECT_FALSE(Visible("Hint/Bugs"));
    h.Wait(7.0f);
    EXPECT_FALSE(Visible("Hint/Hold"));
    h.Wait(1.5f);
    EXPECT_TRUE(Visible("Hint/Hold"));
    Shot("hint-hold");
    ASSERT_TRUE(h.Hold("Status2/JuicerButton", 5.3f));
    h.Wait(9.0f);  // passed: nothing more to hint
    EXPECT_FALSE(Visible("Hint/Hold"));
    EXPECT_TRUE(Passed());
}

}  // namespace
