// Level 49 (scene "4_6"), the camera rings, played by turning both rings with the finger
// around the lens, sliding the focus knob and pressing the shutter. Where each ring's notch
// sits is read from the ring as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level49Controller.h"

namespace {

using Amberlane::Level::Level49Controller;
using engine::Vec2;

struct Ring {
    const char* name;
    float grabRadius;  // world units from the lens centre, on the ring's band
};
constexpr Ring kLittle{"LittleRing", 2.1f};
constexpr Ring kBig{"BigRing", 2.95f};

class Level_4_6 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("4_6", 49);
    }
    // The notch's angle from the index at the top, in (-180, 180], counter-clockwise positive.
    float NotchAngle(const Ring& ring) const {
        float a = std::fmod(h.Find(ring.name)->transform().rotation(), 360.f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        return a;
    }
    static Vec2 OnCircle(float radius, float degreesFromTop) {
        const float r = (degreesFromTop + 90) * engine::kDegToRad;
        return {radius * std::cos(r), radius * std::sin(r)};
    }
    // Takes the ring by its notch and carries the finger round the lens until the notch sits
    // `offset` degrees from the index.
    void TurnRing(const Ring& ring, float offset = 0) {
        float at = NotchAngle(ring);
        ASSERT_TRUE(h.Press(OnCircle(ring.grabRadius, at)));
        h.RunFrames(2);  // the dial takes its bearing before the finger moves
        const float step = offset > at ? 6.f : -6.f;
        while (std::fabs(offset - at) > std::fabs(step)) {
            at += step;
            ASSERT_TRUE(h.Move(OnCircle(ring.grabRadius, at), 0.05f));
        }
        ASSERT_TRUE(h.Move(OnCircle(ring.grabRadius, offset), 0.05f));
        ASSERT_TRUE(h.Release());
    }
    void Focus(float y) { ASSERT_TRUE(h.Drag("Focus/Knob", Vec2{6.1f, y}, 0.4f)); }
    void Shoot() {
        ASSERT_TRUE(h.Press("Shutter"));
        h.Wait(0.1f);
        ASSERT_TRUE(h.Release());
        h.Wait(0.6f);
    }
    float Param(const char* material, const char* name) const {
        return engine::Material::Shared(material).GetFloat(name, -1);
    }
};

TEST_F(Level_4_6, Solve) {
    // Everything spoilt at the start: the bird nearly gone and inverted, the view blurred.
    EXPECT_GT(Param("dissolveInvert", "_Threshold"), 0.8f);
    EXPECT_GT(Param("dissolveInvert", "_Inver"), 0.8f);
    EXPECT_GT(Param("frostedGlass", "_Size"), 2.f);
    Shot("1-start");

    TurnRing(kLittle, 12);  // near enough: within about 17 degrees
    EXPECT_NEAR(NotchAngle(kLittle), 12, 0.5f);
    EXPECT_LT(Param("dissolveInvert", "_Threshold"), 0.15f);
    EXPECT_GT(Param("dissolveInvert", "_Inver"), 0.8f);
    TurnRing(kBig);
    EXPECT_NEAR(NotchAngle(kBig), 0, 0.5f);
    EXPECT_NEAR(NotchAngle(kLittle), 12, 0.5f) << "the big ring turned the small one";
    EXPECT_LT(Param("dissolveInvert", "_Inver"), 0.05f);
    Focus(0.2f);
    EXPECT_LT(Param("frostedGlass", "_Size"), 0.3f);
    Shot("2-sharp");
    EXPECT_TRUE(NotPassed());

    ASSERT_TRUE(h.Press("Shutter"));
    EXPECT_EQ(Get<engine::SpriteRenderer>("Shutter")->sprite.path, "art/level/4_6/shutter_down.svg");
    EXPECT_TRUE(h.ExpectLog("Pass"));
    ASSERT_TRUE(h.Release());
    EXPECT_EQ(Get<engine::SpriteRenderer>("Shutter")->sprite.path, "art/level/4_6/shutter_up.svg");
    h.Wait(0.2f);
    Shot("3-flash");
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("U1_Shutter"), 1);
}

TEST_F(Level_4_6, TheShutterWithOneRingOffOnlyClicks) {
    TurnRing(kLittle);
    TurnRing(kBig, 40);  // a little too far
    Focus(0);
    Shoot();
    EXPECT_EQ(Played("U1_Shutter"), 1);
    EXPECT_TRUE(Get<engine::Animator>("Flash") != nullptr);
    EXPECT_TRUE(NotPassed());
    Shot("ring-off");

    // The focus off the middle spoils it as well.
    TurnRing(kBig);
    Focus(0.9f);
    Shoot();
    EXPECT_TRUE(NotPassed());

    Focus(-0.3f);
    Shoot();
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("U1_Shutter"), 3);
}

}  // namespace
