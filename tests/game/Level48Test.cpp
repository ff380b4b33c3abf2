// Level 48, the number ashtray, played through drags and taps: tobacco into the ashtray, the
// stick, the lump into the pipe. The wanted number is read off the last card showing on the wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelitem/Level48Items.h"

namespace {

using Amberlane::Level::Level48Tobacco;

const int kValues[] = {1, 3, 5, 6};

class Level_4_5 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("4_5", 48);
        h.Wait(0.5f);  // the pieces sit up on the tray
    }
    // The number on the newest card fully showing.
    int Wanted() const {
        int wanted = 0;
        for (const char* n : {"4", "11", "14"})
            if (Get<engine::SpriteRenderer>(std::string("Numbers/Number") + n)->color.a > 0.99f) wanted = std::stoi(n);
        return wanted;
    }
    // Pieces, at most three and each value once, that add up to `sum`.
    static std::vector<int> PiecesFor(int sum) {
        for (int mask = 1; mask < 16; ++mask) {
            std::vector<int> picked;
            int total = 0;
            for (int i = 0; i < 4; ++i)
                if (mask & (1 << i)) picked.push_back(kValues[i]), total += kValues[i];
            if (total == sum && picked.size() <= 3) return picked;
        }
        return {};
    }
    void IntoAshtray(const std::vector<int>& pieces) {
        for (int v : pieces) ASSERT_TRUE(h.Drag("Tobacco" + std::to_string(v), "AshtrayCollider", 0.3f)) << v;
    }
    void Pound() {
        ASSERT_TRUE(h.Tap("Stick"));
        h.Wait(2.0f);
    }
    void SmokeIt() {
        ASSERT_TRUE(h.Drag("Pupu", "SmokeShitCollider", 0.3f));
        h.Wait(2.6f);  // until the smoke has gone
        h.Wait(0.5f);  // the pieces given back sit up
    }
    // Pieces on the tray and in the ashtray.
    int Pieces() const { return int(engine::World::Instance().FindObjectsOfType<Level48Tobacco>().size()); }
    int InAshtray() const {
        int n = 0;
        for (const char* slot : {"AshtraySlot1", "AshtraySlot2", "AshtraySlot3"}) n += h.Find(slot)->transform().childCount();
        return n;
    }
};

TEST_F(Level_4_5, SolveAfterAWrongSum) {
    Shot("1-start");
    ASSERT_EQ(Wanted(), 4);
    // 1 + 5 is not 4: the card stays and every piece comes back.
    IntoAshtray({1, 5});
    EXPECT_EQ(InAshtray(), 2);
    Pound();
    ASSERT_TRUE(h.ExpectActive("Pupu", true));
    EXPECT_EQ(InAshtray(), 2);  // pounded into the lump, hidden
    Shot("2-lump");
    SmokeIt();
    EXPECT_TRUE(h.ExpectSound("U1_Inhale"));
    EXPECT_EQ(Wanted(), 4);
    EXPECT_EQ(InAshtray(), 0);
    EXPECT_EQ(Pieces(), 4);

    for (int round = 0; round < 3; ++round) {
        const int wanted = Wanted();
        const std::vector<int> pieces = PiecesFor(wanted);
        ASSERT_FALSE(pieces.empty()) << wanted;
        IntoAshtray(pieces);
        Pound();
        SmokeIt();
        if (round < 2) {
            h.Wait(2.0f);  // the next card comes up
            EXPECT_GT(Wanted(), wanted);
            EXPECT_EQ(Pieces(), 4);
            EXPECT_TRUE(NotPassed());
        }
    }
    Shot("3-last-smoked");
    EXPECT_TRUE(h.ExpectActive("PassColliderWall", true));
    h.Wait(2.6f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_4_5, TheAshtrayTheStickAndTheBowl) {
    // The stick over an empty ashtray, and a press on it, do nothing.
    ASSERT_TRUE(h.Tap("Stick"));
    h.Wait(0.2f);
    EXPECT_TRUE(h.ExpectActive("StickArmature", false));
    ASSERT_TRUE(h.Tap("AshtrayCollider"));
    h.Wait(0.5f);
    EXPECT_EQ(Pieces(), 4);

    // Three hollows: the fourth piece goes back to the tray.
    IntoAshtray({1, 3, 5});
    const engine::Vec3 home = h.Find("******Tobacco_6")->transform().position();
    IntoAshtray({6});
    h.Wait(0.2f);
    EXPECT_EQ(InAshtray(), 3);
    EXPECT_NEAR(engine::Vec3::Distance(Position("Tobacco6"), home), 0, 1e-3f);

    // A press on the ashtray gives them all back.
    ASSERT_TRUE(h.Tap("AshtrayCollider"));
    h.Wait(1.0f);
    EXPECT_EQ(InAshtray(), 0);
    EXPECT_EQ(Pieces(), 4);

    // While a lump lies there, no piece goes in; the lump in the bowl gives the pieces back.
    IntoAshtray({3});
    Pound();
    ASSERT_TRUE(h.ExpectActive("Pupu", true));
    ASSERT_TRUE(h.Drag("Tobacco6", "AshtrayCollider", 0.3f));
    h.Wait(0.2f);
    EXPECT_EQ(h.Find("Tobacco6")->transform().parent(), nullptr);
    ASSERT_TRUE(h.Drag("Pupu", "ReStartCollider", 0.3f));
    h.Wait(0.8f);
    EXPECT_FALSE(Visible("Pupu"));
    EXPECT_EQ(InAshtray(), 0);
    EXPECT_EQ(Pieces(), 4);
    EXPECT_EQ(Wanted(), 4);
    h.Wait(3.f);
    EXPECT_TRUE(NotPassed());
}

}  // namespace
