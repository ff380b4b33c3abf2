// Level 8, the camera, played by turning the two rings round the lens and pressing the shutter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kLittleGrip = 1.7f;  // world units from the lens centre: on the small ring
constexpr float kBigGrip = 2.8f;     // on the big ring

class Level_1_8 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_8", 8);
    }
    // The point at `radius` in the direction a ring at `degrees` points (0 = up, turning anticlockwise).
    static engine::Vec2 At(float radius, float degrees) {
        const float r = degrees * engine::kDegToRad;
        return {-std::sin(r) * radius, std::cos(r) * radius};
    }
    // Takes a ring at `from` degrees and drags it round by `by`, in small steps along its edge.
    void Turn(float radius, float from, float by) {
        ASSERT_TRUE(h.Press(At(radius, from)));
        h.Wait(0.05f);  // held still first: the ring takes the finger where it is
        const int steps = int(std::ceil(std::fabs(by) / 10));
        for (int i = 1; i <= steps; ++i) ASSERT_TRUE(h.Move(At(radius, from + by * float(i) / float(steps)), 0.05f));
        ASSERT_TRUE(h.Release());
        h.Wait(0.1f);
    }
    float Ring(const char* name) const {
        float a = std::fmod(h.Find(std::string("CameraBody/") + name)->transform().rotation(), 360.f);
        return a < 0 ? a + 360 : a;
    }
    float Frost() const { return engine::Material::Shared("frostedGlass").GetFloat("_Size"); }
    float PictureAlpha() const { return Get<engine::SpriteRenderer>("CameraBody/Picture")->color.a; }
};

TEST_F(Level_1_8, Solve) {
    EXPECT_NEAR(Frost(), 2 * std::sin(70 * engine::kDegToRad), 1e-3f);
    EXPECT_NEAR(PictureAlpha(), std::sin(20 * engine::kDegToRad), 1e-3f);
    Shot("1-start");

    // The big ring half a turn round from its mark: its mark points at the sun, the picture is bright.
    Turn(kBigGrip, 90, 140);
    EXPECT_NEAR(Ring("BigRing"), 180, 1.5f);
    EXPECT_GT(PictureAlpha(), 0.99f);
    EXPECT_NEAR(Ring("LittleRing"), 140, 0.01f);  // the big ring alone
    Shot("2-bright-but-frosted");

    // The small ring back to its mark: the frost clears.
    Turn(kLittleGrip, 200, -140);
    EXPECT_LT(Frost(), 0.15f);
    Shot("3-clear");

    ASSERT_TRUE(h.Press("Shutter"));
    h.Wait(0.05f);
    Shot("4-flash");
    EXPECT_EQ(Played("U1_Shutter"), 1);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    ASSERT_TRUE(h.Release());
    h.Wait(0.1f);
    EXPECT_TRUE(Get<engine::Animator>("CameraBody")->IsInState("Shoot"));
    h.Wait(1.2f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.3f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_8, TheShutterOutOfTrueOnlyClicks) {
    // Bright, but the small ring stops twenty degrees short of its mark.
    Turn(kBigGrip, 0, 140);
    Turn(kLittleGrip, 0, -120);
    EXPECT_NEAR(Ring("LittleRing"), 20, 1.5f);
    EXPECT_GT(Frost(), 0.3f);
    ASSERT_TRUE(h.Tap("Shutter"));
    h.Wait(0.1f);
    EXPECT_EQ(Played("U1_Shutter"), 1);
    EXPECT_TRUE(Get<engine::Animator>("CameraBody")->IsInState("Shoot"));
    h.Wait(3.f);
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));

    // A full turn more of the small ring changes nothing; the big ring past the sun dims again.
    const float frost = Frost();
    Turn(kLittleGrip, 0, 360);
    EXPECT_NEAR(Frost(), frost, 0.02f);
    Turn(kBigGrip, 0, 100);
    EXPECT_LT(PictureAlpha(), 0.9f);
    ASSERT_TRUE(h.Tap("Shutter"));
    h.Wait(2.f);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
