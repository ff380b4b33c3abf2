// Level 11, colour smoke, played through drags and taps: bugs into the ashtray, the stick,
// the lump into the pipe. The wanted colour is read off the lamp, as a player reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level11Controller.h"
#include "game/levelitem/Level11Items.h"

namespace {

using Amberlane::Level::Level11Bug;
using Amberlane::Level::Level11Controller;
using engine::Color;

// What the bugs make, one or two of them: the colour id and the bugs it takes.
struct Recipe {
    int colorId;
    std::vector<std::string> bugs;
};
const std::vector<Recipe> kRecipes = {
    {0, {"BugRed"}}, {1, {"BugYellow"}}, {2, {"BugGreen"}}, {3, {"BugBlue"}},
    {4, {"BugRed", "BugYellow"}}, {5, {"BugRed", "BugGreen"}}, {6, {"BugRed", "BugBlue"}},
    {7, {"BugYellow", "BugGreen"}}, {8, {"BugYellow", "BugBlue"}}, {9, {"BugGreen", "BugBlue"}},
};

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

class Level_1_11 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_11", 11);
        h.Wait(0.6f);  // the lamp takes its colour, the bugs stand up
        ctrl = engine::World::Instance().FindObjectOfType<Level11Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    Color Lamp() const { return Get<engine::SpriteRenderer>("Lamp/Glass")->color; }
    // The bugs whose mix has the lamp's colour.
    std::vector<std::string> BugsForLamp() const {
        for (const Recipe& r : kRecipes)
            if (Near(ctrl->ColorOf(r.colorId), Lamp())) return r.bugs;
        return {};
    }
    void IntoAshtray(const std::vector<std::string>& bugs) {
        for (const auto& bug : bugs) ASSERT_TRUE(h.Drag(bug, "AshtrayCollider", 0.3f)) << bug;
    }
    void Crush() {
        ASSERT_TRUE(h.Tap("Stick"));
        h.Wait(1.7f);
    }
    void Smoke() {
        ASSERT_TRUE(h.Drag("Pupu", "SmokeShitCollider", 0.3f));
        h.Wait(2.6f);  // until the smoke has gone
    }
    int Bugs() const { return int(engine::World::Instance().FindObjectsOfType<Level11Bug>().size()); }
    bool InAshtray(const std::string& bug) const {
        engine::GameObject* o = h.Find(bug);
        return o && o->transform().parent() != nullptr;
    }

    Level11Controller* ctrl = nullptr;
};

TEST_F(Level_1_11, Solve) {
    for (int round = 0; round < 3; ++round) {
        const std::vector<std::string> bugs = BugsForLamp();
        ASSERT_EQ(bugs.size(), 2u) << "round " << round;
        IntoAshtray(bugs);
        Crush();
        ASSERT_TRUE(h.ExpectActive("Pupu", true));
        EXPECT_TRUE(Near(Get<engine::SpriteRenderer>("Pupu")->color, Lamp()));
        Smoke();
        if (round < 2) {
            EXPECT_EQ(ctrl->currentColorIndex, round + 1);
            h.Wait(1.0f);  // the lamp turns to the next colour
            EXPECT_EQ(Bugs(), 4);
            EXPECT_FALSE(InAshtray(bugs[0]));
        }
    }
    EXPECT_EQ(Played("U1_Smash"), 3);
    EXPECT_EQ(Played("U1_Inhale"), 3);
    EXPECT_EQ(Played("U1_Exhale"), 3);
    EXPECT_TRUE(h.ExpectActive("PassColliderWall", true));
    h.Wait(1.1f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_11, AWrongColourGivesTheBugsBackAndKeepsTheLamp) {
    const Color wanted = Lamp();
    IntoAshtray({"BugBlue"});  // blue alone is never wanted here
    Crush();
    Smoke();
    EXPECT_EQ(ctrl->currentColorIndex, 0);
    EXPECT_EQ(ctrl->answerColorId, Level11Controller::kNoLump);
    h.Wait(0.6f);
    EXPECT_TRUE(Near(Lamp(), wanted));
    EXPECT_EQ(Bugs(), 4);
    EXPECT_FALSE(InAshtray("BugBlue"));
    EXPECT_TRUE(Get<engine::BoxCollider2D>("AshtrayCollider")->enabled());
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_1_11, TheAshtrayTakesTwoBugsAndTheStickNeedsOne) {
    ASSERT_TRUE(h.Tap("Stick"));  // nothing to crush
    h.Wait(0.2f);
    EXPECT_EQ(Played("U1_Smash"), 0);
    EXPECT_TRUE(h.ExpectActive("Stick", true));

    IntoAshtray({"BugRed", "BugGreen", "BugBlue"});
    EXPECT_TRUE(InAshtray("BugRed"));
    EXPECT_TRUE(InAshtray("BugGreen"));
    EXPECT_FALSE(InAshtray("BugBlue"));  // no slot left: it goes back to its perch
    h.Wait(0.1f);
    const engine::Vec3 home = Position("Bug_Blue_ConnectTraget");
    EXPECT_NEAR(Position("BugBlue").x, home.x, 1e-3);
    EXPECT_NEAR(Position("BugBlue").y, home.y, 1e-3);
    EXPECT_TRUE(ctrl->red && ctrl->green && !ctrl->blue);
}

TEST_F(Level_1_11, TheLumpInTheBowlGivesTheBugsBack) {
    IntoAshtray({"BugRed", "BugYellow"});
    Crush();
    ASSERT_TRUE(h.ExpectActive("Pupu", true));
    // Bugs wait while a lump is there.
    ASSERT_TRUE(h.Drag("BugBlue", "AshtrayCollider", 0.3f));
    EXPECT_FALSE(InAshtray("BugBlue"));
    // Dropped anywhere else the lump just goes home.
    ASSERT_TRUE(h.Drag("Pupu", engine::Vec2{0, 3.5f}, 0.3f));
    h.Wait(0.1f);
    EXPECT_TRUE(h.ExpectActive("Pupu", true));
    EXPECT_NEAR(Position("Pupu").x, Position("PupuHome").x, 1e-3);

    ASSERT_TRUE(h.Drag("Pupu", "RestartCollider", 0.3f));
    EXPECT_TRUE(h.ExpectActive("Pupu", false));
    EXPECT_EQ(ctrl->answerColorId, Level11Controller::kNoLump);
    h.Wait(0.6f);
    EXPECT_EQ(Bugs(), 4);
    EXPECT_EQ(Played("U1_Inhale"), 0);
    // The round goes on: the same colour can be made again.
    IntoAshtray({"BugRed", "BugYellow"});
    EXPECT_TRUE(ctrl->red && ctrl->yellow);
}

TEST_F(Level_1_11, OneCrushMakesOneLumpThoughTheStickAsksTwice) {
    // The tap starts the lump, and the crushing figure's event asks for it again.
    IntoAshtray({"BugRed", "BugYellow"});
    Crush();
    EXPECT_EQ(ctrl->spawnBugList.size(), 2u);
    EXPECT_EQ(ctrl->answerColorId, 4);
    Smoke();
    h.Wait(0.6f);
    EXPECT_EQ(Bugs(), 4);  // two bugs came back, not four
}

TEST_F(Level_1_11, PressingTheAshtrayGivesItsBugsBackAndStopsTheStick) {
    IntoAshtray({"BugGreen"});
    ASSERT_TRUE(InAshtray("BugGreen"));
    ASSERT_TRUE(h.Tap("AshtrayCollider"));
    ASSERT_TRUE(h.Tap("Stick"));  // while the bug is going: no crush
    EXPECT_EQ(Played("U1_Smash"), 0);
    h.Wait(2.0f);
    EXPECT_TRUE(h.ExpectActive("Pupu", false));
    EXPECT_FALSE(ctrl->green);
    EXPECT_EQ(Bugs(), 4);
    EXPECT_FALSE(InAshtray("BugGreen"));
    EXPECT_TRUE(h.ExpectActive("Stick", true));
    EXPECT_TRUE(Get<engine::BoxCollider2D>("AshtrayCollider")->enabled());
}

TEST_F(Level_1_11, LeftIdleTheNextMoveIsHintedAndTheSmokerDreamsOfTheLampsColour) {
    EXPECT_TRUE(Near(Get<engine::SpriteRenderer>("Dream/Wanted")->color, Lamp()));
    h.Wait(5.0f);  // under 7 s in
    EXPECT_FALSE(Visible("Hint/Pick"));
    h.Wait(2.0f);
    EXPECT_TRUE(Visible("Hint/Pick"));
    Shot("hint-pick");
    const std::vector<std::string> bugs = BugsForLamp();
    ASSERT_EQ(bugs.size(), 2u);
    IntoAshtray(bugs);  // a bug in: the stick is next, after a new wait
    EXPECT_FALSE(Visible("Hint/Pick"));
    h.Wait(7.5f);
    EXPECT_FALSE(Visible("Hint/Crush"));
    h.Wait(0.8f);
    EXPECT_TRUE(Visible("Hint/Crush"));
    Shot("hint-crush");
    Crush();  // the lump is next
    EXPECT_FALSE(Visible("Hint/Crush"));
    h.Wait(7.0f);
    EXPECT_FALSE(Visible("Hint/Smoke"));
    h.Wait(1.0f);
    EXPECT_TRUE(Visible("Hint/Smoke"));
    Shot("hint-smoke");
    Smoke();
    EXPECT_FALSE(Visible("Hint/Smoke"));
    EXPECT_EQ(ctrl->currentColorIndex, 1);
    h.Wait(1.0f);
    // The dream follows the lamp to the next colour, and picking is hinted again in time.
    EXPECT_TRUE(Near(Get<engine::SpriteRenderer>("Dream/Wanted")->color, Lamp()));
    h.Wait(7.5f);
    EXPECT_TRUE(Visible("Hint/Pick"));
}

}  // namespace
