// Level 33 (scene "3_1"), the crank vine, played by taking the crank's knob and swinging it
// round its wheel: clockwise the vine grows and the camera climbs, the other way nothing
// moves but the crank itself.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "game/levelcontroller/Level33Controller.h"

namespace {

using Amberlane::Level::Level33Controller;
using engine::Vec2;

constexpr float kKnob = 1.5f;    // the knob's distance from the hub, world units
constexpr float kStep = 15.f;    // degrees per pointer move
constexpr float kStepTime = 2.f / 60.f;

class Level_3_1 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("3_1", 33);
        ctrl = Get<Level33Controller>("Level33Controller");
        ASSERT_NE(ctrl, nullptr);
    }
    // The point on the knob's circle at this facing (0 = straight up, growing anticlockwise).
    Vec2 OnCircle(float degrees) const {
        const engine::Vec3 hub = Position("Main Camera/Wheel");
        const float r = degrees * engine::kDegToRad;
        return {hub.x - kKnob * std::sin(r), hub.y + kKnob * std::cos(r)};
    }
    // Takes the knob where it is and swings it through `degrees` (negative: clockwise).
    bool Swing(float degrees) {
        float at = h.Find("Main Camera/Crank")->transform().rotation();
        if (!h.Press(OnCircle(at))) return false;
        const int steps = int(std::fabs(degrees) / kStep);
        for (int i = 0; i < steps; ++i) {
            at += degrees < 0 ? -kStep : kStep;
            if (!h.Move(OnCircle(at), kStepTime)) return false;
        }
        return h.Release();
    }
    float CameraY() const { return Position("Main Camera").y; }
    float StemGrowth() const { return h.Find("Vine/Stem1")->transform().localScale().y; }

    Level33Controller* ctrl = nullptr;
};

TEST_F(Level_3_1, Solve) {
    EXPECT_FLOAT_EQ(CameraY(), 0.f);
    Shot("start");
    ASSERT_TRUE(Swing(-360));
    // A turn clockwise: the vine is growing and the camera is on its way up.
    EXPECT_GT(StemGrowth(), 0.2f);
    EXPECT_GT(CameraY(), 0.5f);
    EXPECT_EQ(ctrl->status, 1);
    Shot("growing");
    // The growing sound is one at a time, not one per frame of turning.
    const int grows = Played("L33_Plant_Grow");
    EXPECT_GE(grows, 1);
    EXPECT_LT(grows, 10);

    for (int turn = 0; turn < 8 && !ctrl->isDone; ++turn) ASSERT_TRUE(Swing(-360));
    ASSERT_TRUE(ctrl->isDone);
    EXPECT_EQ(ctrl->status, 4);
    EXPECT_NEAR(CameraY(), 12.f, 0.01f);
    EXPECT_TRUE(h.ExpectSound("L33_Plant_Bloom"));
    EXPECT_TRUE(h.ExpectSound("L33_Plant_Idle"));
    EXPECT_TRUE(Visible("Main Camera/DontTouchWall"));
    h.Wait(0.5f);
    Shot("bloom");
    EXPECT_TRUE(NotPassed());
    // The bloom sways on, its end coming round again: one pass all the same.
    h.Wait(6.0f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("L33_Plant_Idle"), 1);
    EXPECT_EQ(engine::EngineLog::CountContaining("is already passed"), 0);
}

TEST_F(Level_3_1, TurningBackOrHoldingStillPausesTheGrowth) {
    ASSERT_TRUE(Swing(-180));
    h.Wait(0.5f);
    const float grown = StemGrowth();
    const float camera = CameraY();
    ASSERT_GT(grown, 0.f);
    const float wheel = h.Find("Main Camera/Wheel")->transform().rotation();

    // Anticlockwise: the crank swings, but the wheel, the vine and the camera stay.
    ASSERT_TRUE(Swing(360));
    EXPECT_FLOAT_EQ(StemGrowth(), grown);
    EXPECT_FLOAT_EQ(CameraY(), camera);
    EXPECT_FLOAT_EQ(h.Find("Main Camera/Wheel")->transform().rotation(), wheel);
    // Let go, the crank is back on the wheel.
    EXPECT_FLOAT_EQ(h.Find("Main Camera/Crank")->transform().rotation(), wheel);

    // Held still, nothing moves either.
    ASSERT_TRUE(h.Hold(OnCircle(h.Find("Main Camera/Crank")->transform().rotation()), 1.0f));
    EXPECT_FLOAT_EQ(StemGrowth(), grown);
    EXPECT_FLOAT_EQ(CameraY(), camera);
    h.Wait(4.0f);
    EXPECT_FALSE(ctrl->isDone);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
