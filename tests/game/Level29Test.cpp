// Level 29 (scene "2_14"), organs, played by dragging each part from the bench onto the
// creature that misses it.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

class Level_2_14 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("2_14", 29); }

    // Carries the part onto its drop target and lets go.
    bool Put(const std::string& item, const std::string& target) {
        const bool ok = h.Drag(item, target, 0.5f);
        h.Wait(0.2f);
        return ok;
    }
    bool OnBench(const std::string& item) const {
        engine::GameObject* o = h.Find(item);
        auto* c = o ? o->GetComponent<engine::BoxCollider2D>() : nullptr;
        return c && c->enabled();
    }
};

TEST_F(Level_2_14, Solve) {
    // Stage 1: only the gut and the brain are out.
    EXPECT_TRUE(OnBench("IntestineItem"));
    EXPECT_TRUE(OnBench("BrainItem"));
    for (const char* later : {"PetalItem", "InsectItem", "EyeballItem"}) EXPECT_FALSE(OnBench(later)) << later;

    ASSERT_TRUE(Put("IntestineItem", "Pig/PigIntestineCollider"));
    EXPECT_TRUE(h.ExpectActive("Pig/Intestine", true));
    EXPECT_TRUE(h.ExpectActive("IntestineItem", false));
    EXPECT_FALSE(OnBench("PetalItem"));  // the stage wants both
    ASSERT_TRUE(Put("BrainItem", "Monkey/MonkeyBrainCollider"));
    EXPECT_TRUE(h.ExpectActive("Monkey/Brain", true));
    EXPECT_EQ(Played("U1_OrganConnect"), 2);

    // Stage 2: the petal and the red bug.
    EXPECT_TRUE(OnBench("PetalItem"));
    EXPECT_TRUE(OnBench("InsectItem"));
    EXPECT_FALSE(OnBench("EyeballItem"));
    ASSERT_TRUE(Put("InsectItem", "Cactus/CochinealInsectCollider"));
    ASSERT_TRUE(Put("PetalItem", "Flower/PetalCollider"));
    EXPECT_TRUE(h.ExpectActive("Flower/Petal", true));
    EXPECT_TRUE(h.ExpectActive("Cactus/Insect", true));

    // Stage 3: one eye, and that alone passes the level 1.5 s later.
    ASSERT_TRUE(OnBench("EyeballItem"));
    ASSERT_TRUE(Put("EyeballItem", "Fish/FishEyeBallCollider"));
    EXPECT_TRUE(h.ExpectActive("Fish/Eyeball", true));
    EXPECT_EQ(Played("U1_OrganConnect"), 5);
    h.Wait(1.0f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.5f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_14, APartOnTheWrongCreatureStaysWhereItWasLeft) {
    // The brain dropped in the fish's eye socket, then on the pig's belly: nothing takes it.
    for (const char* wrong : {"Fish/FishEyeBallCollider", "Pig/PigIntestineCollider"}) {
        ASSERT_TRUE(Put("BrainItem", wrong));
        EXPECT_TRUE(h.ExpectActive("BrainItem", true)) << wrong;
        EXPECT_NEAR(Position("BrainItem").x, Position(wrong).x, 0.3f) << wrong;
    }
    EXPECT_TRUE(h.ExpectActive("Monkey/Brain", false));
    EXPECT_TRUE(h.ExpectActive("Fish/Eyeball", false));
    EXPECT_TRUE(h.ExpectActive("Pig/Intestine", false));
    EXPECT_EQ(Played("U1_OrganConnect"), 0);
    // A part of a later stage can't be had yet: the eye is not on the bench.
    EXPECT_FALSE(OnBench("EyeballItem"));
    h.Wait(2.0f);
    EXPECT_TRUE(NotPassed());

    // Taken up again from there, it goes where it belongs.
    ASSERT_TRUE(Put("BrainItem", "Monkey/MonkeyBrainCollider"));
    EXPECT_TRUE(h.ExpectActive("Monkey/Brain", true));
    EXPECT_EQ(Played("U1_OrganConnect"), 1);
    EXPECT_FALSE(OnBench("PetalItem"));
}

}  // namespace
