// Level 15 (scene "1_15"), camera and hundred pictures: the camera is put together by
// dragging its parts onto it; through it, the sliders are slid into their windows and the
// rings turned until their notches meet the mark, read off the screen as a player reads
// them. The pieces' directions and speeds are random, from a fixed seed. The pass is the
// last of chapter 1: it leads to the first comic and opens chapter 2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "game/controller/MainController.h"
#include "game/levelcontroller/Level15Controller.h"
#include "game/levelitem/Level15Items.h"

namespace {

using Amberlane::Controller::MainController;
using Amberlane::Level::Level15Controller;
using Amberlane::Level::Level15HunderdPictureItem;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

float Normalised(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
// A point on a ring at `radius`, `degrees` turned from the top (counter-clockwise).
Vec2 OnRing(float radius, float degrees) {
    const float r = degrees * kPi / 180;
    return {-radius * std::sin(r), radius * std::cos(r)};
}

class Level_1_15 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        h.driver().Seed(15);
        Play("1_15", 15);
        ctrl = engine::World::Instance().FindObjectOfType<Level15Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    void Place(const std::string& part, const std::string& area) {
        ASSERT_TRUE(h.Drag("Ground/" + part, "Ground/Camera/" + area, 0.4f)) << part;
        h.Wait(0.1f);
    }
    void AssembleCamera() {
        for (const char* part : {"0", "1", "2", "3"}) Place(part, "EventCollider");
        Place("4", "EventCollider2");
        ASSERT_TRUE(h.ExpectActive("Ground/Camera/NextCollider", true));
    }
    void LookThrough() {
        ASSERT_TRUE(h.Tap("Ground/Camera/NextCollider"));
        ASSERT_TRUE(h.UntilActive("Ground1", 2));
        h.Wait(0.6f);
    }
    float Ring(const char* ring) const { return Normalised(h.Find(std::string("Ground1/") + ring)->transform().rotation()); }
    // Take the ring at a point and carry the pointer round until its notch is at the top.
    void TurnRingHome(const char* ring, float radius) {
        const float start = 20;
        ASSERT_TRUE(h.Press(OnRing(radius, start)));
        ASSERT_TRUE(h.Move(OnRing(radius, start + 1), 0.05f));  // the first step only takes hold
        const float turn = -Ring(ring);
        const int steps = int(std::ceil(std::fabs(turn) / 5)) + 1;
        for (int i = 1; i <= steps; ++i) ASSERT_TRUE(h.Move(OnRing(radius, start + 1 + turn * i / steps), 0.03f));
        ASSERT_TRUE(h.Release());
    }
    void Focus() {
        ASSERT_TRUE(h.Drag("Ground1/Left_Slider", Vec2{-7.6f, 2.40f}, 0.4f));
        ASSERT_TRUE(h.Drag("Ground1/Right_Slider", Vec2{7.6f, -0.69f}, 0.4f));
        TurnRingHome("Bigcircle", 4.1f);
        TurnRingHome("Littlecircle", 3.2f);
    }

    // How far each mosaic piece stands from its place in the picture, in the mosaic's units.
    std::vector<float> PieceOffsets() const {
        std::vector<float> offsets;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                engine::GameObject* o = engine::World::Instance().FindIncludingInactive(
                    "Ground1/Mosaic/Piece_" + std::to_string(r) + "_" + std::to_string(c));
                const auto* piece = o->GetComponent<Level15HunderdPictureItem>();
                const engine::Vec3 at = o->transform().localPosition();
                offsets.push_back(std::hypot(at.x - piece->recordPos.x, at.y - piece->recordPos.y));
            }
        return offsets;
    }

    Level15Controller* ctrl = nullptr;
};

TEST_F(Level_1_15, TheMosaicStartsScatteredAndSilent) {
    h.Wait(0.3f);  // the rings finish their turn
    EXPECT_FALSE(ctrl->isRandom);
    EXPECT_FALSE(ctrl->isGround1Pass);
    EXPECT_EQ(Played("U1_Camera"), 0);
    EXPECT_TRUE(h.ExpectActive("Ground1", false));
    int away = 0;
    for (float offset : PieceOffsets()) away += offset > 0.5f ? 1 : 0;
    EXPECT_GE(away, 20) << "pieces out of place after the scramble";
}

TEST_F(Level_1_15, APartOutOfTurnGoesBack) {
    Place("2", "EventCollider");  // the body comes first
    EXPECT_EQ(ctrl->cameraStatus, 0);
    h.Wait(1.1f);
    EXPECT_NEAR(Position("Ground/2").x, Position("Ground/Home2").x, 1e-2);
    EXPECT_TRUE(h.ExpectActive("Ground/Camera/Placed2", false));
    Place("0", "EventCollider");
    Place("4", "EventCollider");  // the film only goes into its door, and only at the end
    EXPECT_EQ(ctrl->cameraStatus, 1);
    EXPECT_TRUE(h.ExpectActive("Ground/Camera/Placed4", false));
    h.Wait(1.1f);
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_1_15, ABackTapOnTheBenchStaysOnTheBench) {
    ASSERT_TRUE(h.Tap("GroundBack"));
    h.Wait(1.2f);
    EXPECT_EQ(ctrl->currentGroundStatus, 0);
    AssembleCamera();
    LookThrough();
    EXPECT_EQ(ctrl->currentGroundStatus, 1);
}

TEST_F(Level_1_15, AssembledAndFocusedTheFishJumpsAndChapterOneEnds) {
    AssembleCamera();
    EXPECT_EQ(Played("U1_Connect"), 5);
    LookThrough();
    // Three controls in place is not enough.
    ASSERT_TRUE(h.Drag("Ground1/Left_Slider", Vec2{-7.6f, 2.40f}, 0.4f));
    ASSERT_TRUE(h.Drag("Ground1/Right_Slider", Vec2{7.6f, -0.69f}, 0.4f));
    TurnRingHome("Bigcircle", 4.1f);
    h.Wait(0.5f);
    EXPECT_FALSE(ctrl->isGround1Pass);
    EXPECT_GT(Played("U1_Camera"), 0);
    TurnRingHome("Littlecircle", 3.2f);
    EXPECT_TRUE(ctrl->isGround1Pass);
    h.Wait(1.6f);  // everything settles and the picture comes together
    for (float offset : PieceOffsets()) EXPECT_LT(offset, 0.05f);
    h.Wait(1.2f);
    EXPECT_TRUE(h.ExpectActive("BlackGround", true));
    EXPECT_TRUE(NotPassed());
    h.Wait(2.1f);
    EXPECT_TRUE(h.ExpectActive("Ground2", true));
    EXPECT_TRUE(h.ExpectActive("GroundBack", false));
    h.Wait(3.2f);
    ASSERT_TRUE(Passed());
    // The end of chapter 1: chapter 2 is open and waits for its unlock; the comic comes next.
    EXPECT_TRUE(h.ExpectPref("Chapter", 2));
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", 1));
    EXPECT_TRUE(MainController::instance()->isPlayComic);
    EXPECT_EQ(MainController::instance()->PlayComicChapter, 1);
    ASSERT_TRUE(h.Tap("ContinueButton"));
    EXPECT_TRUE(h.UntilScene("Comic", 5));
}

}  // namespace
