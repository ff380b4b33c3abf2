// Level 23 (scene "2_8"), the six glasses, played by dragging each glass onto the ring that
// the note shows for it: left to right, glasses 3, 1, 5, 2, 6 and 4.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/anim/AnimatorSkeleton.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level23Controller.h"
#include "game/levelitem/Level23Items.h"

namespace {

using Amberlane::Level::Level23Controller;
using Amberlane::Level::Level23Glass;
using engine::Vec2;

// The ring of each glass, 1 to 6, as the note draws them.
constexpr int kPlaceOf[7] = {0, 2, 4, 1, 6, 3, 5};

class Level_2_8 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_8", 23);
        ctrl = engine::World::Instance().FindObjectOfType<Level23Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    static std::string Glass(int n) { return "Glass" + std::to_string(n); }
    Vec2 Place(int n) const { return Position("Tray/Place" + std::to_string(n)).xy(); }
    // Takes the glass by its middle and lets go with its middle at `to`.
    void Carry(int n, Vec2 to) {
        ASSERT_TRUE(h.Drag(Glass(n), to, 0.35f));
        h.Wait(0.1f);
    }
    bool Stands(int n) const { return Get<Level23Glass>(Glass(n))->isStand; }
    bool PaperOpen() const { return Get<engine::Animator>("Paper")->GetBool("IsOpen"); }

    Level23Controller* ctrl = nullptr;
};

TEST_F(Level_2_8, Solve) {
    EXPECT_TRUE(PaperOpen());  // the note starts open
    Shot("1-start");
    for (int n = 1; n <= 5; ++n) {
        Carry(n, Place(kPlaceOf[n]));
        EXPECT_TRUE(Stands(n)) << n;
    }
    Shot("2-five-placed");
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    // The last glass sets the fade off on its release.
    ASSERT_TRUE(h.Press(Glass(6)));
    ASSERT_TRUE(h.Move(Place(kPlaceOf[6]), 0.35f));
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    ASSERT_TRUE(h.Release());
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    EXPECT_FALSE(Get<engine::Animator>("Paper")->enabled());
    // The note no longer answers.
    ASSERT_TRUE(h.Tap("Paper"));
    EXPECT_TRUE(PaperOpen());

    h.Wait(0.6f);
    EXPECT_LT(Get<engine::SpriteRenderer>("Glass3")->color.a, 0.9f);
    EXPECT_TRUE(h.ExpectActive("Leaf", false));
    h.Wait(0.8f);
    EXPECT_TRUE(h.ExpectActive("Leaf", true));
    EXPECT_FLOAT_EQ(Get<engine::SpriteRenderer>("Glass1")->color.a, 0.f);
    EXPECT_FLOAT_EQ(Get<engine::AnimatorSkeleton>("Leaf")->skeleton().color().a, 1.f);
    h.Wait(1.5f);
    Shot("3-leaf");
    h.Wait(2.0f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.8f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_8, OnlyTheRightRingAndCloserThanHalfAUnitCount) {
    const Vec2 ring = Place(kPlaceOf[1]);
    Carry(1, ring + Vec2{0.52f, 0});  // just too far
    EXPECT_FALSE(Stands(1));
    Carry(1, ring + Vec2{0.3f, -0.3f});
    EXPECT_TRUE(Stands(1));
    // Picked up again it no longer stands, wherever it is let go.
    Carry(1, Vec2{-6, 0});
    EXPECT_FALSE(Stands(1));
    // Glass 2 on glass 1's ring doesn't count.
    Carry(2, ring);
    EXPECT_FALSE(Stands(2));

    for (int n = 3; n <= 6; ++n) Carry(n, Place(kPlaceOf[n]));
    Carry(1, Place(kPlaceOf[1]));
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));  // glass 2 is still out of place
    h.Wait(6.0f);
    EXPECT_TRUE(h.ExpectActive("Leaf", false));
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_2_8, TheGlassTakenLastLiesOnTopAndTheNoteFolds) {
    ASSERT_TRUE(h.Tap("Paper"));
    EXPECT_FALSE(PaperOpen());
    ASSERT_TRUE(h.Tap("Paper"));
    EXPECT_TRUE(PaperOpen());

    // Glass 2 put down over glass 1, then glass 1 picked there: the one on top comes.
    const Vec2 spot{-3.0f, -3.0f};
    Carry(1, spot);
    Carry(2, spot);
    EXPECT_GT(Get<engine::SpriteRenderer>("Glass2")->sortingOrder, Get<engine::SpriteRenderer>("Glass1")->sortingOrder);
    ASSERT_TRUE(h.Drag(spot, Vec2{0, 2}, 0.3f));
    EXPECT_NEAR(Position("Glass2").x, 0, 0.05f);
    EXPECT_NEAR(Position("Glass1").x, spot.x, 0.05f);
}

}  // namespace
