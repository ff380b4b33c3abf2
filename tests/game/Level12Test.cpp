// Level 12 (scene "1_12"), follow the eyes: the animal to tap is read off the watcher's eyes,
// as a player reads it, and tapped at its place on the screen. The order is random, from a
// fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "LevelPlayTest.h"
#include "engine/physics/Collider2D.h"

namespace {

const char* const kAnimals[] = {"Cat", "Dog", "Rabbit", "Bird", "Frog"};

float AngleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180 ? 360 - d : d;
}

class Level_1_12 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        h.driver().Seed(12);
        Play("1_12", 12);
    }
    // The animal the eyes point at, once they have turned.
    int Looked() {
        h.Wait(1.1f);
        const engine::Vec3 eyes = Position("Watcher");
        const float look = h.Find("Watcher/EyeLeft")->transform().rotation();
        int best = -1;
        float bestGap = 360;
        for (int i = 0; i < 5; ++i) {
            const engine::Vec3 at = Position(kAnimals[i]);
            const float toward = std::atan2(at.y - eyes.y, at.x - eyes.x) * 180.f / 3.14159265f;
            if (const float gap = AngleGap(look, toward); gap < bestGap) bestGap = gap, best = i;
        }
        EXPECT_LT(bestGap, 8.f) << "the eyes point at no animal";
        return best;
    }
    bool Shown(int i) const { return h.Find(kAnimals[i])->transform().localScale().x > 0.5f; }
    int ShownCount() const {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += Shown(i) ? 1 : 0;
        return n;
    }
    void TapLooked() {
        const int target = Looked();
        ASSERT_GE(target, 0);
        ASSERT_TRUE(h.Tap(kAnimals[target]));
        h.Wait(0.5f);
        EXPECT_FALSE(Shown(target)) << kAnimals[target];
    }
    // A shown animal the eyes are not on.
    int Other(int looked) const {
        for (int i = 0; i < 5; ++i)
            if (i != looked && Shown(i)) return i;
        return -1;
    }
};

TEST_F(Level_1_12, FiveInARowPass) {
    for (int found = 0; found < 5; ++found) {
        TapLooked();
        EXPECT_EQ(ShownCount(), 4 - found);
    }
    EXPECT_TRUE(h.ExpectActive("PassWall", true));
    h.Wait(1.6f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_12, AWrongAnimalBringsThemAllBackAndTheRunStartsOver) {
    for (int found = 0; found < 3; ++found) TapLooked();
    const int looked = Looked();
    const int wrong = Other(looked);
    ASSERT_GE(wrong, 0);
    ASSERT_TRUE(h.Tap(kAnimals[wrong]));
    h.Wait(0.6f);
    EXPECT_EQ(ShownCount(), 5);
    for (const char* animal : kAnimals) EXPECT_TRUE(Get<engine::Collider2D>(animal)->enabled()) << animal;
    EXPECT_TRUE(NotPassed());
    // Five in a row from here, whatever went before.
    for (int found = 0; found < 5; ++found) TapLooked();
    h.Wait(1.6f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_1_12, AHiddenAnimalCantBeTapped) {
    const int first = Looked();
    ASSERT_TRUE(h.Tap(kAnimals[first]));
    h.Wait(0.5f);
    ASSERT_TRUE(h.TapWorld(Position(kAnimals[first]).xy()));  // where it was: only lawn now
    h.Wait(0.6f);
    EXPECT_EQ(ShownCount(), 4);
    EXPECT_FALSE(Shown(first));
}

TEST_F(Level_1_12, AfterAWrongTapTheEyesCanGoToAnyAnimal) {
    std::set<int> looked;
    for (int tries = 0; tries < 25 && looked.size() < 5; ++tries) {
        const int now = Looked();
        looked.insert(now);
        ASSERT_TRUE(h.Tap(kAnimals[Other(now)]));
    }
    EXPECT_EQ(looked.size(), 5u);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
