// Level 22 (scene "2_7"), feeding the mouse, played by tapping the dishes. The player reads
// how full the mouse is from its body and the dishes from what is left on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/anim/AnimatorSkeleton.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level22Controller.h"

namespace {

using Amberlane::Level::Level22Controller;

constexpr float kServing = 1.4f;  // the dishes shut for 1.333 s after each bite

class Level_2_7 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("2_7", 22);
        ctrl = engine::World::Instance().FindObjectOfType<Level22Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    // One tap per letter: B a bug, C cheese, W water; each waits for the dishes to open again.
    void Feed(const std::string& servings) {
        for (char c : servings) {
            ASSERT_TRUE(h.Tap(c == 'B' ? "Meat" : c == 'C' ? "Cheese" : "Water")) << servings;
            h.Wait(kServing);
        }
    }
    std::string Skin() const { return Get<engine::AnimatorSkeleton>("Mouse")->skeleton().skinName(); }
    float Weight() const { return Get<engine::Animator>("Mouse")->GetFloat("Weight"); }
    std::string Dish(const std::string& path) const { return Get<engine::SpriteRenderer>(path)->sprite.path; }
    bool RestartShown() const {
        engine::GameObject* sign = h.Find("Restart");
        return sign && sign->activeInHierarchy();
    }

    Level22Controller* ctrl = nullptr;
};

TEST_F(Level_2_7, Solve) {
    Shot("1-start");
    EXPECT_EQ(Skin(), "normal");
    // 3 bugs to 100, then a cheese or water before each bug keeps it at 100; seven of them,
    // not all eight, so that the eleventh bug is the one that takes it over.
    Feed("BBB");
    EXPECT_FLOAT_EQ(Weight(), 100);
    EXPECT_EQ(Skin(), "very_full");
    Shot("2-very-full");
    Feed("CBCBWBCBCBWBWB");
    EXPECT_FLOAT_EQ(Weight(), 100);
    EXPECT_EQ(ctrl->meatStatus, 10);
    EXPECT_NE(Dish("Meat").find("bugs_1.svg"), std::string::npos);
    EXPECT_EQ(Dish("Cheese"), "");                                    // all eaten
    EXPECT_NE(Dish("Water").find("water_1.svg"), std::string::npos);  // one sip left
    EXPECT_FALSE(RestartShown());

    ASSERT_TRUE(h.Tap("Meat"));
    h.Wait(1.0f);
    EXPECT_FLOAT_EQ(Weight(), 120);
    EXPECT_TRUE(Get<engine::Animator>("Mouse")->GetBool("IsEnd"));
    EXPECT_EQ(Dish("Meat"), "");
    EXPECT_EQ(Played("L22_Vomit"), 0);
    EXPECT_EQ(Played("L22_Eatting_Meat"), 15);
    EXPECT_EQ(Played("L22_Eatting_Water"), 3);
    // Nothing is served any more.
    ASSERT_TRUE(h.Tap("Water"));
    h.Wait(0.5f);
    EXPECT_EQ(ctrl->waterStatus, 3);
    Shot("3-happy");
    h.Wait(2.1f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.5f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_7, TooManyBugsMakeItSickAndTheSignStartsOver) {
    Feed("BBB");
    EXPECT_FLOAT_EQ(Weight(), 100);  // exactly 100 is still fine
    EXPECT_FALSE(RestartShown());
    ASSERT_TRUE(h.Tap("Meat"));
    h.Wait(1.0f);
    EXPECT_FLOAT_EQ(Weight(), 120);
    EXPECT_EQ(Skin(), "vomit");
    EXPECT_EQ(Played("L22_Vomit"), 1);
    EXPECT_TRUE(RestartShown());
    Shot("4-sick");
    // The dishes stay shut, also after the bite's wait.
    h.Wait(1.0f);
    ASSERT_TRUE(h.Tap("Cheese"));
    ASSERT_TRUE(h.Tap("Meat"));
    h.Wait(kServing);
    EXPECT_EQ(ctrl->meatStatus, 4);
    EXPECT_EQ(ctrl->cheeseStatus, 0);

    ASSERT_TRUE(h.Tap("Restart"));
    ASSERT_TRUE(h.RunUntil([&] { return engine::World::Instance().FindObjectOfType<Level22Controller>() != ctrl; }, 3));
    ASSERT_TRUE(h.UntilScene("2_7", 1));
    h.Wait(1.0f);
    ctrl = engine::World::Instance().FindObjectOfType<Level22Controller>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->meatStatus, 0);
    EXPECT_EQ(Skin(), "normal");
    EXPECT_FALSE(RestartShown());
    EXPECT_NE(Dish("Meat").find("bugs_11.svg"), std::string::npos);
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_2_7, ExactlyHundredAtTheLastBugDoesNotPassButOffersARestart) {
    // Every cheese and every water: the eleventh bug lands on exactly 100.
    Feed("BBBCBCBWBCBCBWBWBWB");
    EXPECT_EQ(ctrl->meatStatus, 11);
    EXPECT_FLOAT_EQ(Weight(), 100);
    EXPECT_NE(Dish("Water").find("water_0.svg"), std::string::npos);  // the empty glass stays
    EXPECT_FALSE(Get<engine::Animator>("Mouse")->GetBool("IsEnd"));
    EXPECT_EQ(Played("L22_Vomit"), 0);
    EXPECT_TRUE(RestartShown());
    h.Wait(4.0f);
    EXPECT_TRUE(NotPassed());
}

// The skin and the bite follow the weight: over 81 very full, over 50 a little, else hungry.
TEST_F(Level_2_7, WeightRules) {
    struct Case {
        float start;
        std::string servings;
        float weight;
        const char* skin;
    };
    const std::vector<Case> cases = {
        {40, "BB", 80, "little_full"},
        {61, "B", 81, "little_full"},  // exactly 81 is a little full
        {30, "B", 50, "normal"},       // exactly 50 is still hungry
        {90, "C", 72, "little_full"},  // the first cheese takes off a fifth...
        {90, "CC", 52, "little_full"}, // ...the second 20
        {90, "WCW", 37.6f, "normal"},  // each dish has its own first serving
        {70, "CB", 76, "little_full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.servings + " from " + std::to_string(c.start));
        ASSERT_TRUE(h.OpenScene("2_7"));
        h.Wait(1.0f);
        ctrl = engine::World::Instance().FindObjectOfType<Level22Controller>();
        ASSERT_NE(ctrl, nullptr);
        ctrl->currentWeight = c.start;  // as a scene would set it
        Feed(c.servings);
        EXPECT_FLOAT_EQ(Weight(), c.weight);
        EXPECT_EQ(Skin(), c.skin);
    }
}

TEST_F(Level_2_7, TheBiteFollowsHowFullItWas) {
    Feed("BB");  // 80
    ASSERT_TRUE(h.Tap("Meat"));
    h.Wait(0.1f);
    EXPECT_TRUE(Get<engine::Animator>("Mouse")->IsInState("2_Bug"));
    h.Wait(kServing);  // 100
    ASSERT_TRUE(h.Tap("Water"));
    h.Wait(0.1f);
    EXPECT_TRUE(Get<engine::Animator>("Mouse")->IsInState("3_Water"));
    // The dishes are shut while it chews.
    ASSERT_TRUE(h.Tap("Meat"));
    h.Wait(0.1f);
    EXPECT_EQ(ctrl->meatStatus, 3);
}

}  // namespace
