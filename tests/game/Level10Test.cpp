// Level 10, the family portrait, played by hanging each frame back on its patch of wall.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelitem/Level10Picture.h"

namespace {

using Amberlane::Level::Level10Picture;

class Level_1_10 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_10", 10);
    }
    // Carries a frame (by its middle) to `offset` from its patch and lets go.
    void Hang(const std::string& frame, engine::Vec2 offset = {}) {
        const engine::Vec3 place = Position("Places/" + frame + "Place");
        ASSERT_TRUE(h.Drag(frame, engine::Vec2{place.x + offset.x, place.y + offset.y}, 0.5f));
        h.Wait(0.1f);
    }
    bool Hangs(const std::string& frame) const { return Get<Level10Picture>(frame)->isStand; }
};

TEST_F(Level_1_10, Solve) {
    Shot("1-start");
    Hang("Bro1", {0.2f, -0.3f});
    EXPECT_TRUE(Hangs("Bro1"));
    // Close enough, it hangs straight on its patch.
    EXPECT_NEAR(Position("Bro1").x, Position("Places/Bro1Place").x, 1e-4f);
    EXPECT_NEAR(Position("Bro1").y, Position("Places/Bro1Place").y, 1e-4f);
    Hang("Bro2");
    Hang("Mom");
    // Taken last, a frame is drawn over the others.
    EXPECT_EQ(Get<engine::SpriteRenderer>("Mom")->sortingOrder, 8);
    Shot("2-three-hung");

    // Half a unit off or more is not on its place.
    Hang("Father", {0.35f, 0.4f});
    EXPECT_FALSE(Hangs("Father"));
    EXPECT_TRUE(h.ExpectActive("DontouchWall", false));
    Hang("Father", {0.1f, 0.1f});
    EXPECT_TRUE(Hangs("Father"));
    EXPECT_TRUE(h.ExpectActive("DontouchWall", true));
    h.Wait(1.3f);
    EXPECT_TRUE(Get<engine::Animator>("Lamp")->IsInState("On"));
    Shot("3-lamp");
    h.Wait(1.4f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.3f);
    EXPECT_TRUE(Passed());

    // The wall keeps them hanging.
    ASSERT_TRUE(h.Drag("Mom", engine::Vec2{0, -3.5f}, 0.3f));
    EXPECT_TRUE(Hangs("Mom"));
}

TEST_F(Level_1_10, AFrameTakenDownAgainOrOnTheWrongPatchDoesNotCount) {
    Hang("Bro1");
    Hang("Bro2");
    Hang("Mom");
    // Mom taken down again and left on the chest: she no longer hangs.
    ASSERT_TRUE(h.Drag("Mom", engine::Vec2{1.0f, -3.6f}, 0.4f));
    EXPECT_FALSE(Hangs("Mom"));
    Hang("Father");
    h.Wait(3.5f);
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(Get<engine::Animator>("Lamp")->IsInState("Off"));

    // Father on Mom's patch does not count either; on his own, and Mom back, it passes.
    const engine::Vec3 momsPatch = Position("Places/MomPlace");
    ASSERT_TRUE(h.Drag("Father", engine::Vec2{momsPatch.x, momsPatch.y}, 0.4f));
    EXPECT_FALSE(Hangs("Father"));
    Hang("Father");
    Hang("Mom");
    h.Wait(3.1f);
    EXPECT_TRUE(Passed());
}

}  // namespace
