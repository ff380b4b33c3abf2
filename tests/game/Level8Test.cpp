// Level 8, the camera, played by turning the two rings round the lens and pressing the shutter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level8Controller.h"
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

// The rings' windows with the default settings, on a camera of its own: the small ring is
// clear within about 0.29 degrees of its mark (or a whole turn round), the big one bright
// between about 128.3 and 231.7 degrees.
TEST(Level8Rings, DefaultWindows) {
    engine::World& world = engine::World::Instance();
    world.Reset();
    ASSERT_TRUE(world.LoadSceneFromText("Fixture", R"({ "objects": [
        { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Little" }, { "name": "Big" },
        { "name": "Picture", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "Controller", "components": [ { "type": "Level8Controller", "littleCircle": "Little",
            "bigCircle": "Big", "fimilyPicture_Renderer": "Picture" } ] } ] })",
                                        engine::LoadSceneMode::Single));
    auto* ctrl = world.Find("Controller")->GetComponent<Amberlane::Level::Level8Controller>();
    const struct { float little, big; bool alright; } cases[] = {
        {0.28f, 180, true},  {0.30f, 180, false}, {-0.28f, 180, true}, {359.8f, 180, true},
        {360, 180, true},    {180, 180, false},   {0, 128.2f, false},  {0, 128.4f, true},
        {0, 231.6f, true},   {0, 231.8f, false},  {0, 540, true},      {0, 0, false},
    };
    for (const auto& c : cases) {
        world.Find("Little")->transform().SetRotation(c.little);
        world.Find("Big")->transform().SetRotation(c.big);
        world.Step(1.f / 60.f);
        EXPECT_EQ(ctrl->isAlright, c.alright) << "small ring at " << c.little << ", big ring at " << c.big;
    }
    world.Reset();
}

}  // namespace
