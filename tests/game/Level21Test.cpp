// Level 21, the locked book, played by turning the lock's rings round with the finger until
// the marks the player sees line up, and by sliding the small book to the hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/levelcontroller/Level21Controller.h"

namespace {

using Amberlane::Level::Level21Controller;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

class Level_2_6 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_6", 21);
        ctrl = engine::World::Instance().FindObjectOfType<Level21Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    static std::string Mark(const std::string& ring) { return "Lock/Ring" + ring + "/Mark"; }
    float AngleOf(const std::string& ring) const {
        const Vec2 p = Position(Mark(ring)).xy();
        return std::atan2(p.y, p.x) * 180 / kPi;
    }
    // Takes the ring by its mark and drags round until the mark points at `degrees`.
    void Turn(const std::string& ring, float degrees, bool release = true) {
        const Vec2 at = Position(Mark(ring)).xy();
        const float radius = std::sqrt(at.x * at.x + at.y * at.y);
        float from = AngleOf(ring);
        float delta = std::remainder(degrees - from, 360.f);
        ASSERT_TRUE(h.Press(at));
        const int steps = int(std::ceil(std::fabs(delta) / 8)) + 1;
        for (int i = 1; i <= steps; ++i) {
            const float a = (from + delta * float(i) / float(steps)) * kPi / 180;
            ASSERT_TRUE(h.Move(Vec2{radius * std::cos(a), radius * std::sin(a)}, 0.05f));
        }
        if (release) {
            ASSERT_TRUE(h.Release());
        }
        h.Wait(0.1f);
    }

    Level21Controller* ctrl = nullptr;
};

TEST_F(Level_2_6, Solve) {
    Shot("1-lock");
    Turn("Inner", 90);
    Turn("Outer", 90);
    EXPECT_NEAR(AngleOf("Inner"), 90, 4);  // within a few pixels of the finger
    EXPECT_NEAR(AngleOf("Outer"), 90, 4);
    EXPECT_FALSE(ctrl->isUnlocked);
    // The last ring lined up and still held: nothing opens until the finger lifts.
    Turn("Middle", 92, false);
    EXPECT_FALSE(ctrl->isUnlocked);
    Shot("2-lined-up");
    ASSERT_TRUE(h.Release());
    h.Wait(0.1f);
    EXPECT_TRUE(ctrl->isUnlocked);
    EXPECT_EQ(Played("L21_Lock"), 1);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(1.5f);
    Shot("3-opening");
    EXPECT_TRUE(NotPassed());
    h.Wait(2.2f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_6, MarksNearlyInLineStayLocked) {
    Turn("Inner", 90);
    Turn("Middle", 90);
    // The outer mark a quarter of a turn's worth off: near, but not near enough.
    Turn("Outer", 115);
    h.Wait(1.0f);
    EXPECT_FALSE(ctrl->isUnlocked);
    EXPECT_EQ(Played("L21_Lock"), 0);
    // Put right, it opens at the release.
    Turn("Outer", 95);
    EXPECT_TRUE(ctrl->isUnlocked);
}

TEST_F(Level_2_6, TheHandCarriesTheBookOffAndShowsTheNote) {
    const float rest = Position("Book").x;
    ASSERT_TRUE(h.Drag("Book", Vec2{1.0f, -4.4f}, 0.5f));
    h.Wait(0.6f);
    EXPECT_NEAR(Position("Book").x, rest, 1e-3);

    ASSERT_TRUE(h.Drag("Book", Vec2{7.0f, -4.4f}, 0.8f));
    EXPECT_EQ(h.Find("Book")->transform().parent(), &h.Find("Hand")->transform());
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Hand/Book")->enabled());
    h.Wait(1.6f);
    EXPECT_GT(Position("Hand/Book").x, 10.f);  // off the picture with the hand
    Shot("4-note");
    EXPECT_FALSE(ctrl->isUnlocked);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
