// Level 24 (scene "2_9"), hair dye, played by tapping the bottles and the lamp's cord. The
// player compares the hair with the photo on the wall; its colour is the twelfth bottle's.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Particles.h"

namespace {

constexpr float kPourCycle = 2.5f;  // pour, drop, burst, new colour, bottle home
constexpr float kPull = 1.2f;       // the cord straightens, then shakes or is pulled

class Level_2_9 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("2_9", 24); }
    static std::string Bottle(int n) { return "Bottle" + std::to_string(n); }
    void Dye(int n) {
        ASSERT_TRUE(h.Tap(Bottle(n)));
        h.Wait(kPourCycle);
    }
    void Pull() {
        ASSERT_TRUE(h.Tap("Hook"));
        h.Wait(kPull);
    }
    std::string Hair() const { return Get<engine::SpriteRenderer>("Room/Person/Hair")->sprite.path; }
    bool Answers(const std::string& path) const { return Get<engine::BoxCollider2D>(path)->enabled(); }
};

TEST_F(Level_2_9, Solve) {
    Shot("1-start");
    Dye(3);
    EXPECT_NE(Hair().find("hair_3.svg"), std::string::npos);
    EXPECT_TRUE(Answers("Bottle3"));
    EXPECT_TRUE(Answers("Hook"));
    Pull();
    EXPECT_EQ(Played("U1_PullRing"), 1);
    EXPECT_TRUE(h.ExpectActive("DimLight", true));
    EXPECT_TRUE(Answers("Hook"));  // the shake has ended

    ASSERT_TRUE(h.Tap(Bottle(12)));
    h.Wait(0.8f);
    EXPECT_FALSE(Answers("Hook"));  // nothing answers while it pours
    h.Wait(0.6f);
    // The drop has burst in the bottle's colour.
    const engine::Color dye = Get<engine::ParticleSystem>("Bomb1")->startColor;
    EXPECT_NEAR(dye.r, 0.541f, 0.01f);
    EXPECT_NEAR(dye.b, 0.561f, 0.01f);
    h.Wait(kPourCycle - 1.4f);
    EXPECT_NE(Hair().find("hair_12.svg"), std::string::npos);
    Shot("2-dyed");
    ASSERT_TRUE(h.Tap("Hook"));
    h.Wait(0.6f);
    EXPECT_EQ(Played("U1_PullRing_L"), 1);
    h.Wait(0.6f);
    EXPECT_TRUE(h.ExpectActive("DimLight", false));
    EXPECT_TRUE(Get<engine::Animator>("Room")->IsInState("Lit") || Get<engine::Animator>("Room")->IsInState("Shining"));
    EXPECT_FALSE(Answers("Bottle1"));
    Shot("3-lit");
    // The pass comes 5 s after the cord is straight (half a second after the tap).
    h.Wait(3.6f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.9f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_9, TheCordGoesByTheLastColourOnly) {
    // Before any dye: the first bottle's index, no pass.
    Pull();
    EXPECT_EQ(Played("U1_PullRing"), 1);
    Dye(12);
    Dye(5);
    EXPECT_NE(Hair().find("hair_5.svg"), std::string::npos);
    Pull();
    Dye(11);
    Pull();
    EXPECT_EQ(Played("U1_PullRing"), 3);
    EXPECT_EQ(Played("U1_PullRing_L"), 0);
    EXPECT_TRUE(h.ExpectActive("DimLight", true));
    h.Wait(5.5f);
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_2_9, OneBottleAtATime) {
    ASSERT_TRUE(h.Tap(Bottle(2)));
    h.Wait(0.3f);
    ASSERT_TRUE(h.Tap(Bottle(7)));
    ASSERT_TRUE(h.Tap("Hook"));
    h.Wait(kPourCycle);
    EXPECT_NE(Hair().find("hair_2.svg"), std::string::npos);
    EXPECT_EQ(Played("U1_PullRing"), 0);
    // Back on the shelf where it stood.
    EXPECT_NEAR(Position(Bottle(2)).y, 3.65f, 0.01f);
}

}  // namespace
