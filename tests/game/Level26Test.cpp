// Level 26 (scene "2_11"), eye pairs, played as a memory game: the player opens eyes two at
// a time, remembers the colours seen, then opens the pairs; the colour of an eye is read off
// its iris while its lid is up.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kEyes = 8;
constexpr float kMismatch = 1.2f;  // a wrong pair stays open for a second

class Level_2_11 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("2_11", 26); }
    static std::string Eye(int n) { return "Board/Eye" + std::to_string(n); }
    bool Shut(const std::string& eye) const {
        engine::GameObject* lid = h.Find(eye + "/Lid");
        return lid && lid->activeInHierarchy();
    }
    int OpenCount() const {
        int n = 0;
        for (int i = 1; i <= kEyes; ++i) n += Shut(Eye(i)) ? 0 : 1;
        return n;
    }
    // What the player sees in an open eye.
    std::string Colour(int n) const {
        const std::string path = Get<engine::SpriteRenderer>(Eye(n) + "/Iris")->sprite.path;
        const size_t from = path.rfind("eye_") + 4;
        return path.substr(from, path.size() - from - 4);
    }
    void Open(int n) {
        ASSERT_TRUE(h.Tap(Eye(n)));
        h.Wait(0.1f);
    }
    // Opens the board in pairs 1-2, 3-4, ... and remembers where each colour is.
    std::map<std::string, std::vector<int>> Explore() {
        std::map<std::string, std::vector<int>> seen;
        for (int n = 1; n <= kEyes; n += 2) {
            Open(n);
            Open(n + 1);
            seen[Colour(n)].push_back(n);
            seen[Colour(n + 1)].push_back(n + 1);
            h.Wait(kMismatch);
        }
        return seen;
    }
    std::vector<std::pair<int, int>> Pairs(const std::map<std::string, std::vector<int>>& seen) const {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& [colour, at] : seen) {
            EXPECT_EQ(at.size(), 2u) << colour;
            if (at.size() == 2) pairs.push_back({at[0], at[1]});
        }
        return pairs;
    }
    bool Answers(const std::string& path) const { return Get<engine::Collider2D>(path)->enabled(); }
};

TEST_F(Level_2_11, Solve) {
    Shot("1-start");
    EXPECT_EQ(OpenCount(), 0);
    const auto pairs = Pairs(Explore());
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(OpenCount(), 0);
    for (const auto& [a, b] : pairs) {
        Open(a);
        Open(b);
    }
    EXPECT_EQ(OpenCount(), kEyes);
    Shot("2-all-open");
    EXPECT_TRUE(h.ExpectActive("Tank/Fish/GrayEye/Lid", false));
    EXPECT_FALSE(Answers("Tank/Fish/GrayEye"));
    h.Wait(2.1f);
    EXPECT_TRUE(h.ExpectActive("Tank/Fish/GrayEye/Lid", true));
    EXPECT_TRUE(h.ExpectActive("Tank/Hole", true));
    Shot("3-hole");

    ASSERT_TRUE(h.Tap("Tank/Fish/GrayEye"));
    EXPECT_TRUE(h.ExpectSound("L26_Fish_Quick"));
    EXPECT_FALSE(Answers("Tank/Fish/GrayEye"));
    h.Wait(1.0f);
    EXPECT_TRUE(h.ExpectActive("Tank/Fish", false));  // out through the hole
    h.Wait(1.2f);
    EXPECT_TRUE(NotPassed());
    h.Wait(0.5f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("L26_Fish_Quick"), 1);
}

TEST_F(Level_2_11, TheFirstEyeOfAPairTakesNoSecondTap) {
    Open(1);
    EXPECT_FALSE(Answers(Eye(1)));
    EXPECT_TRUE(Answers(Eye(2)));
    Open(1);  // a second tap on it is not the pair's second eye
    EXPECT_EQ(OpenCount(), 1);
    h.Wait(kMismatch);
    EXPECT_EQ(OpenCount(), 1);
    // The next eye tapped is the pair's second.
    Open(2);
    const bool same = Colour(2) == Colour(1);
    h.Wait(kMismatch);
    EXPECT_EQ(OpenCount(), same ? 2 : 0);
}

TEST_F(Level_2_11, AMismatchClosesThePairsFoundSoFar) {
    const auto pairs = Pairs(Explore());
    ASSERT_EQ(pairs.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        Open(pairs[size_t(i)].first);
        Open(pairs[size_t(i)].second);
    }
    // Two pairs found (with four colours, the last two eyes always match); then two eyes of
    // different colours...
    Open(pairs[2].first);
    Open(pairs[3].first);
    EXPECT_EQ(OpenCount(), 6);
    // ...and while they wait to shut nothing answers.
    h.Wait(0.4f);
    Open(pairs[2].second);
    EXPECT_EQ(OpenCount(), 6);
    h.Wait(kMismatch);
    EXPECT_EQ(OpenCount(), 0);
    for (int n = 1; n <= kEyes; ++n) EXPECT_TRUE(Answers(Eye(n))) << n;
    h.Wait(3.0f);
    EXPECT_TRUE(h.ExpectActive("Tank/Hole", false));
    EXPECT_FALSE(Answers("Tank/Fish/GrayEye"));
    EXPECT_TRUE(NotPassed());
}

}  // namespace
