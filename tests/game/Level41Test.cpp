// Level 41 (scene "3_9"), six fish catching balls, played by tapping the current fish while
// its ball is inside the ring above its mouth, judged from where the ball is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/function/SmoothFollowTarget.h"

namespace {

constexpr int kFish = 6;

class Level_3_9 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("3_9", 41); }
    static std::string Fish(int k) { return "Fish" + std::to_string(k); }
    static std::string Ball(int k) { return "Ball" + std::to_string(k); }
    static std::string Reach(int k) { return "Reach" + std::to_string(k); }
    // The ball is well inside the ring.
    bool InRing(int k) const {
        if (!Visible(Ball(k))) return false;
        const engine::Vec3 b = Position(Ball(k));
        const engine::Vec3 r = Position(Reach(k));
        const float half = Get<engine::BoxCollider2D>(Reach(k))->size.y / 2;
        return std::fabs(b.x - r.x) < 0.3f && std::fabs(b.y - r.y) < half - 0.2f;
    }
    bool Holding(int k) const { return Visible(Fish(k) + "/Caught"); }
    int Caught() const {
        int n = 0;
        for (int k = 0; k < kFish; ++k) n += Holding(k) ? 1 : 0;
        return n;
    }
    void Catch(int k) {
        ASSERT_TRUE(h.RunUntil([&] { return InRing(k); }, 8)) << "ball " << k << " never in the ring";
        ASSERT_TRUE(h.QuickTap(Fish(k)));
        h.Wait(0.05f);
        ASSERT_TRUE(Holding(k)) << "fish " << k;
        EXPECT_FALSE(Visible(Ball(k)));
    }
    // A tap while the ball is high above the ring.
    void Miss(int k) {
        ASSERT_TRUE(h.RunUntil([&] { return Visible(Ball(k)) && Position(Ball(k)).y > 3.5f; }, 8));
        ASSERT_TRUE(h.QuickTap(Fish(k)));
        h.Wait(0.05f);
    }
};

TEST_F(Level_3_9, SixTimelyTapsCatchSixBalls) {
    for (int k = 0; k < kFish; ++k) {
        EXPECT_EQ(Caught(), k);
        for (int other = k + 1; other < kFish; ++other) EXPECT_FALSE(Visible(Ball(other)));
        Catch(k);
        Shot("caught" + std::to_string(k));
    }
    EXPECT_EQ(Played("U1_PaDa"), kFish);
    // No seventh fish: every tap collider is off now.
    for (int k = 0; k < kFish; ++k) EXPECT_FALSE(Get<engine::BoxCollider2D>(Fish(k))->enabled());
    h.Wait(3.8f);
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(h.ExpectSound("U1_FishHead"));
    Shot("lifted");
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_3_9, AMissAfterACatchStartsTheRowOver) {
    Miss(0);  // nothing caught yet: nothing to undo
    EXPECT_TRUE(Visible(Ball(0)));
    EXPECT_TRUE(Get<engine::BoxCollider2D>(Fish(0))->enabled());
    for (int k = 0; k < 3; ++k) Catch(k);
    Miss(3);
    EXPECT_EQ(Caught(), 0);
    EXPECT_FALSE(Visible(Ball(3)));
    EXPECT_TRUE(Visible(Ball(0)));
    EXPECT_TRUE(Get<engine::BoxCollider2D>(Fish(0))->enabled());
    for (int k = 1; k < kFish; ++k) EXPECT_FALSE(Get<engine::BoxCollider2D>(Fish(k))->enabled()) << k;
    Catch(0);
    EXPECT_TRUE(Visible(Ball(1)));
    EXPECT_TRUE(NotPassed());
}

// The last ball drops onto the leaf, rests and springs up through the leaf. A miss on its
// way up puts the leaf back; a miss while it drops leaves nothing behind to move it later.
TEST_F(Level_3_9, AMissOnTheLastFishPutsItsBallAndLeafBack) {
    auto* leaf = Get<engine::BoxCollider2D>("Backtrack");
    for (int k = 0; k < kFish - 1; ++k) Catch(k);
    ASSERT_TRUE(h.RunUntil([&] { return !leaf->enabled(); }, 5));
    ASSERT_TRUE(h.RunUntil([&] { return Position(Ball(5)).y > 3.5f; }, 5));
    ASSERT_TRUE(h.QuickTap(Fish(5)));
    h.Wait(0.05f);
    EXPECT_EQ(Caught(), 0);
    EXPECT_TRUE(leaf->enabled());
    EXPECT_FALSE(Visible(Ball(5)));

    for (int k = 0; k < kFish - 1; ++k) Catch(k);
    h.Wait(0.5f);  // mid-drop
    ASSERT_TRUE(h.QuickTap(Fish(5)));
    h.Wait(0.05f);
    EXPECT_EQ(Caught(), 0);
    engine::GameObject* ball = engine::World::Instance().FindIncludingInactive(Ball(5));
    const float parked = ball->transform().position().y;
    h.Wait(3.0f);
    EXPECT_FALSE(Visible(Ball(5)));
    EXPECT_EQ(ball->transform().position().y, parked);
    EXPECT_FALSE(ball->GetComponent<Amberlane::Function::SmoothFollowTarget>()->enabled());
    EXPECT_TRUE(leaf->enabled());

    // Started again, it drops in once, rests on the leaf and is caught there.
    for (int k = 0; k < kFish - 1; ++k) Catch(k);
    Catch(5);
    ASSERT_TRUE(h.RunUntil([&] { return PanelOpen(); }, 5));
    EXPECT_TRUE(Passed());
}

}  // namespace
