// Level 34 (scene "3_2"), the drop fish, played by tapping the drops: the red one for the
// body, then each time the side drop whose picture is a fish's part, read off its look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level34Controller.h"

namespace {

using Amberlane::Level::Level34Controller;

const std::vector<std::string> kParts = {"Tail", "Fin", "Eye", "Mouth", "Belly"};
constexpr float kFall = 1.5f;  // a drop falls, lands and the next ones swell

class Level_3_2 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("3_2", 34);
        ctrl = Get<Level34Controller>("Level34Controller");
        ASSERT_NE(ctrl, nullptr);
    }
    std::string Look(const std::string& drop) const {
        return Get<engine::SpriteRenderer>("Drops/" + drop)->sprite.path;
    }
    // The side drop that shows a fish's part, or the other one.
    std::string Side(bool right) const {
        const bool leftIsRight = Look("LeftDrop").find("_wrong") == std::string::npos;
        return leftIsRight == right ? "LeftDrop" : "RightDrop";
    }
    bool Drop(const std::string& drop) {
        const bool ok = h.Tap("Drops/" + drop);
        h.Wait(kFall);
        return ok;
    }
    int FishPartsShown() const {
        int n = 0;
        for (const auto& p : kParts) n += Visible("Fish/" + p) + Visible("Fish/" + p + "Wrong");
        return n;
    }

    Level34Controller* ctrl = nullptr;
};

TEST_F(Level_3_2, Solve) {
    // Only the red drop hangs at first; it brings the body, it does not reset.
    EXPECT_FALSE(Visible("Drops/LeftDrop"));
    EXPECT_FALSE(Visible("Drops/RightDrop"));
    EXPECT_NE(Look("MidDrop").find("drop_red"), std::string::npos);
    Shot("start");
    ASSERT_TRUE(Drop("MidDrop"));
    EXPECT_TRUE(Visible("Fish/Body"));
    EXPECT_EQ(ctrl->currentStatus, 1);
    EXPECT_TRUE(Visible("Drops/LeftDrop"));
    EXPECT_NE(Look("MidDrop").find("drop_reset"), std::string::npos);
    Shot("offer");

    for (size_t i = 0; i < kParts.size(); ++i) {
        ASSERT_TRUE(Drop(Side(true))) << kParts[i];
        EXPECT_TRUE(Visible("Fish/" + kParts[i]) || Visible("FishSwim")) << kParts[i];
    }
    // Whole and right: the fish swims and the drops are gone.
    EXPECT_TRUE(Visible("FishSwim"));
    EXPECT_FALSE(Visible("Fish"));
    EXPECT_FALSE(Visible("Drops"));
    Shot("swim");
    EXPECT_TRUE(NotPassed());
    h.Wait(2.5f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(engine::EngineLog::CountContaining("is already passed"), 0);
}

TEST_F(Level_3_2, OneWrongPartIsFoundOutOnlyAfterTheSixthDrop) {
    ASSERT_TRUE(Drop("MidDrop"));
    ASSERT_TRUE(Drop(Side(false)));  // a wrong tail
    EXPECT_TRUE(Visible("Fish/TailWrong"));
    for (size_t i = 1; i < kParts.size() - 1; ++i) ASSERT_TRUE(Drop(Side(true)));
    // Five in, nothing said yet.
    EXPECT_EQ(FishPartsShown(), 4);
    ASSERT_TRUE(h.Tap("Drops/" + Side(true)));
    h.Wait(1.0f);
    // The sixth has landed: the drops close while the reset drop washes the fish away.
    EXPECT_FALSE(Visible("FishSwim"));
    EXPECT_EQ(ctrl->currentStatus, 0);
    EXPECT_NE(Look("MidDrop").find("drop_reset"), std::string::npos);
    h.Wait(2.0f);
    EXPECT_FALSE(Visible("Fish/Body"));
    EXPECT_EQ(FishPartsShown(), 0);
    EXPECT_NE(Look("MidDrop").find("drop_red"), std::string::npos);
    EXPECT_FALSE(Visible("Drops/LeftDrop"));
    EXPECT_TRUE(NotPassed());

    // Built again, right this time.
    ASSERT_TRUE(Drop("MidDrop"));
    for (size_t i = 0; i < kParts.size(); ++i) ASSERT_TRUE(Drop(Side(true)));
    h.Wait(3.1f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_3_2, TheMiddleDropWashesAHalfFishAwayAndTapsDuringAFallAreIgnored) {
    ASSERT_TRUE(Drop("MidDrop"));
    // Two quick taps: the second meets a closed drop while the first is falling.
    ASSERT_TRUE(h.Tap("Drops/" + Side(true)));
    ASSERT_TRUE(h.Tap("Drops/" + Side(true)));
    h.Wait(kFall);
    EXPECT_EQ(ctrl->currentStatus, 2);
    EXPECT_EQ(FishPartsShown(), 1);

    ASSERT_TRUE(Drop("MidDrop"));
    EXPECT_EQ(ctrl->currentStatus, 0);
    EXPECT_FALSE(Visible("Fish/Body"));
    EXPECT_EQ(FishPartsShown(), 0);
    EXPECT_NE(Look("MidDrop").find("drop_red"), std::string::npos);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
