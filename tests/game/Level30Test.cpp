// Level 30 (scene "2_15"), outlines, played by dragging each piece onto its shadow on the
// board: the fish, then the boy; then the fish comes alive and the boy plays with it.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level30Controller.h"

namespace {

using Amberlane::Level::Level30Controller;
using engine::Vec2;

constexpr float kSnap = 0.5f;  // the scene's snapping radius

class Level_2_15 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_15", 30);
        ctrl = Get<Level30Controller>("Level30Controller");
        ASSERT_NE(ctrl, nullptr);
    }
    Vec2 Outline(const std::string& stage, const std::string& part) const {
        return Position(stage + "/" + part + "Outline").xy();
    }
    bool Filled(const std::string& stage, const std::string& part) const {
        return Get<engine::SpriteRenderer>(stage + "/" + part + "Outline")->enabled();
    }
    // Takes the piece by its middle and lets go `miss` to the right of its outline.
    bool Fit(const std::string& stage, const std::string& part, float miss = 0) {
        const Vec2 to = Outline(stage, part) + Vec2{miss, 0};
        const bool ok = h.Drag(stage + "/" + part + "Piece", to, 0.4f);
        h.Wait(0.1f);
        return ok;
    }
    void FitAll(const std::string& stage, std::initializer_list<const char*> parts) {
        for (const char* part : parts) {
            ASSERT_TRUE(Fit(stage, part)) << part;
            EXPECT_TRUE(Filled(stage, part)) << part;
            EXPECT_EQ(h.Find(stage + "/" + part + "Piece"), nullptr) << part;
        }
    }

    Level30Controller* ctrl = nullptr;
};

TEST_F(Level_2_15, Solve) {
    EXPECT_TRUE(h.ExpectActive("Status1", true));
    EXPECT_TRUE(h.ExpectActive("Status2", false));
    FitAll("Status1", {"Head", "Tail", "Body"});
    EXPECT_EQ(Played("U1_Connect"), 3);
    ASSERT_TRUE(h.UntilActive("Status2", 2));
    EXPECT_TRUE(h.ExpectActive("Status1", false));
    EXPECT_EQ(ctrl->status, 2);
    h.Wait(1.0f);  // the black lifts

    FitAll("Status2", {"Legs", "Head", "Body"});
    ASSERT_TRUE(h.UntilActive("Status3", 2));
    EXPECT_EQ(ctrl->status, 3);

    // The fish comes alive (2.5 s), swims off 3.5 s later, and 9 s after coming alive the
    // screen goes black for the last stage.
    engine::Animator* fish = Get<engine::Animator>("Status3/Fish");
    h.Wait(2.7f);
    EXPECT_TRUE(fish->IsInState("Swim"));
    h.Wait(3.5f);
    EXPECT_FALSE(fish->IsInState("Swim"));
    EXPECT_TRUE(h.ExpectActive("Status3", true));
    h.Wait(5.5f);
    ASSERT_TRUE(h.UntilActive("Status4", 1.0f));
    EXPECT_EQ(ctrl->status, 4);
    EXPECT_FLOAT_EQ(h.Find("Status4/Boy")->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(h.Find("Status4/BigFish")->transform().localScale().x, 1.5f);
    h.Wait(0.3f);
    EXPECT_TRUE(Get<engine::Animator>("Status4/Boy")->IsInState("Play"));

    h.Wait(3.4f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_15, APieceLetGoJustOutsideItsOutlineStaysAndDoesNotCount) {
    ASSERT_TRUE(Fit("Status1", "Head", kSnap + 0.05f));
    EXPECT_FALSE(Filled("Status1", "Head"));
    ASSERT_NE(h.Find("Status1/HeadPiece"), nullptr);
    EXPECT_NEAR(Position("Status1/HeadPiece").x, Outline("Status1", "Head").x + kSnap + 0.05f, 0.05f);
    EXPECT_EQ(Played("U1_Connect"), 0);

    // The other two in: the board waits for the head.
    FitAll("Status1", {"Tail", "Body"});
    h.Wait(2.0f);
    EXPECT_TRUE(h.ExpectActive("Status1", true));
    EXPECT_EQ(ctrl->status, 1);
    EXPECT_TRUE(NotPassed());

    // Nudged from where it lay to just inside the radius, it snaps in.
    ASSERT_TRUE(Fit("Status1", "Head", kSnap - 0.05f));
    EXPECT_TRUE(Filled("Status1", "Head"));
    ASSERT_TRUE(h.UntilActive("Status2", 2));
}

}  // namespace
