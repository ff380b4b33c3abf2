// Level 25 (scene "2_10"), the moth in the tummy, played with a cut stroke along the dotted
// line and a tap on the loose link.
#include <gtest/gtest.h>

#include "LevelPlayTest.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/CutHadle.h"

namespace {

using engine::Vec2;

class Level_2_10 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("2_10", 25); }
    bool Opened() const {
        engine::GameObject* crack = h.Find("Girl/Crack");
        return crack && crack->activeInHierarchy();
    }
};

TEST_F(Level_2_10, Solve) {
    Shot("1-start");
    ASSERT_TRUE(h.Drag("Girl/CutLeft", "Girl/CutRight", 0.4f));
    EXPECT_TRUE(h.ExpectActive("Girl/Crack", true));
    EXPECT_TRUE(h.ExpectActive("Girl/Link", true));
    EXPECT_TRUE(h.ExpectSound("U1_CutMeat"));
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Girl/CutLeft")->enabled());
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Background")->enabled());
    Shot("2-open");

    ASSERT_TRUE(h.Tap("Girl/LinkCollider"));
    h.Wait(0.4f);
    EXPECT_TRUE(h.ExpectActive("Girl/Smile", false));  // the link is still on its way
    h.Wait(0.5f);
    // In its gap, the chain is whole; the moth leaves and she smiles.
    const engine::Vec3 link = h.Find("Girl/Link")->transform().localPosition();
    EXPECT_NEAR(link.x, 0, 0.01f);
    EXPECT_NEAR(link.y, -1.3f, 0.01f);
    EXPECT_TRUE(h.ExpectActive("Girl/Smile", true));
    EXPECT_TRUE(h.ExpectSound("U1_Moth"));
    h.Wait(1.0f);
    EXPECT_GT(Get<engine::SpriteRenderer>("Girl/Moth")->color.a, 0.9f);
    EXPECT_GT(Position("Girl/Moth").y, -1.0f);
    Shot("3-moth");
    h.Wait(1.3f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_10, OnlyAStrokeFromEndToEndCuts) {
    // A tap on one end, a stroke from one end onto the girl's face (the background there),
    // a stroke from the middle of the line: none opens the tummy.
    ASSERT_TRUE(h.Tap("Girl/CutRight"));
    ASSERT_TRUE(h.Drag("Girl/CutLeft", Vec2{0, 2}, 0.3f));
    ASSERT_TRUE(h.Drag(Vec2{0, -2.0f}, "Girl/CutRight", 0.3f));
    h.Wait(0.5f);
    EXPECT_FALSE(Opened());
    EXPECT_FALSE(Get<Amberlane::Function::CutHadle>("Girl")->downCheck);
    // Each of those ended on the background, so both ends answer again.
    ASSERT_TRUE(h.Drag("Girl/CutRight", "Girl/CutLeft", 0.3f));
    EXPECT_TRUE(Opened());
}

TEST_F(Level_2_10, TheLinkMovesOnce) {
    ASSERT_TRUE(h.Drag("Girl/CutLeft", "Girl/CutRight", 0.3f));
    ASSERT_TRUE(h.Tap("Girl/LinkCollider"));
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Girl/LinkCollider")->enabled());
    h.Wait(0.3f);
    ASSERT_TRUE(h.Tap("Girl/LinkCollider"));
    h.Wait(1.0f);
    EXPECT_EQ(Played("U1_Moth"), 1);
    // A second stroke after the cut does nothing more.
    ASSERT_TRUE(h.Drag(Vec2{-1.9f, -2.0f}, Vec2{1.9f, -2.0f}, 0.3f));
    EXPECT_EQ(Played("U1_CutMeat"), 1);
    h.Wait(2.0f);
    EXPECT_TRUE(Passed());
}

}  // namespace
