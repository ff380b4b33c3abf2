// Level 36 (scene "3_4"), bees on flowers, played by tapping the honey pot, counting the
// bees that settle round each flower's head and tapping the flower with the most. The bees'
// choice of flowers is random, from a fixed seed; the test counts what it sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/base/Log.h"
#include "game/levelcontroller/Level36Controller.h"

namespace {

using Amberlane::Level::Level36Controller;

constexpr int kFlowers = 6;
constexpr int kBees = 10;
constexpr float kNear = 1.3f;  // a bee this close to a flower's head sits on it

class Level_3_4 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("3_4", 36);
        // The bees pick their flowers when they come out of the pot.
        h.driver().Seed(36);
        ctrl = Get<Level36Controller>("Level36Controller");
        ASSERT_NE(ctrl, nullptr);
    }
    static std::string Flower(int i) { return "Flower" + std::to_string(i); }
    std::vector<int> BeesOnFlowers() const {
        std::vector<int> count(kFlowers, 0);
        for (int b = 0; b < kBees; ++b) {
            const engine::Vec3 bee = Position("Bees/Bee" + std::to_string(b));
            for (int i = 0; i < kFlowers; ++i) {
                const engine::Vec3 head = Position(Flower(i) + "/Head");
                const float dx = bee.x - head.x, dy = bee.y - head.y;
                if (dx * dx + dy * dy <= kNear * kNear) ++count[size_t(i)];
            }
        }
        return count;
    }
    // Sends the bees out and waits until they sit and the flowers can be tapped.
    std::vector<int> OpenThePot() {
        EXPECT_TRUE(h.Tap("HoneyPot"));
        h.Wait(4.2f);
        return BeesOnFlowers();
    }
    static int FlowerWith(const std::vector<int>& count, int bees) {
        for (int i = 0; i < kFlowers; ++i)
            if (count[size_t(i)] == bees) return i;
        return -1;
    }
    int Bottled() const {
        int n = 0;
        for (engine::Transform* t : h.Find("Bottle/Inside")->transform().children()) n += t->gameObject().activeSelf();
        return n;
    }

    Level36Controller* ctrl = nullptr;
};

TEST_F(Level_3_4, Solve) {
    Shot("start");
    for (int turn = 1; turn <= 6; ++turn) {
        const std::vector<int> count = OpenThePot();
        if (turn == 1) Shot("settled");
        // Five on one, two on another, at most one on each of the rest.
        const int right = FlowerWith(count, 5);
        ASSERT_GE(right, 0) << turn;
        EXPECT_GE(FlowerWith(count, 2), 0) << turn;
        int bees = 0;
        for (int i = 0; i < kFlowers; ++i) {
            bees += count[size_t(i)];
            if (i != right && count[size_t(i)] != 2) { EXPECT_LE(count[size_t(i)], 1) << turn; }
        }
        EXPECT_EQ(bees, 5 + 2 + 3) << turn;
        ASSERT_TRUE(h.Tap(Flower(right)));
        h.Wait(2.0f);
        EXPECT_EQ(Bottled(), turn);
        if (turn < 6) h.Wait(0.5f);
    }
    Shot("bottle");
    EXPECT_TRUE(NotPassed());
    h.Wait(1.7f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(engine::EngineLog::CountContaining("is already passed"), 0);
}

TEST_F(Level_3_4, AWrongFlowerCostsOnlyTheTurn) {
    std::vector<int> count = OpenThePot();
    const int decoy = FlowerWith(count, 2);
    ASSERT_GE(decoy, 0);
    ASSERT_TRUE(h.Tap(Flower(decoy)));
    h.Wait(2.5f);
    EXPECT_EQ(ctrl->beeCount, 0);
    EXPECT_EQ(Bottled(), 0);
    // The bees are home; the pot can be opened again, and this time the right flower counts.
    count = OpenThePot();
    const int right = FlowerWith(count, 5);
    ASSERT_GE(right, 0);
    ASSERT_TRUE(h.Tap(Flower(right)));
    h.Wait(2.0f);
    EXPECT_EQ(ctrl->beeCount, 1);
    EXPECT_EQ(Bottled(), 1);
    h.Wait(3.0f);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
