// Level 37, the bee queue, played through taps: each wave is solved from what the player
// sees (each bee's stripes and its place in the row), then the juicer's button is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level37Controller.h"
#include "game/levelitem/Level37Items.h"

namespace {

using Amberlane::Level::Level37Bee;
using Amberlane::Level::Level37Controller;
using Amberlane::Level::Level37Juicer;
using BeeSort = Level37Controller::BeeSort;
using engine::World;

// The rules as a player learns them: a bee with k stripes goes in from place k-1, and
// otherwise jumps k-1 places forward when it can.
using Queue = std::vector<int>;  // stripes less one, by place
std::vector<int> SolveQueue(const Queue& start) {
    std::map<Queue, std::pair<Queue, int>> from;
    std::deque<Queue> open{start};
    from[start] = {{}, -1};
    while (!open.empty()) {
        const Queue q = open.front();
        open.pop_front();
        if (q.empty()) {
            std::vector<int> taps;
            for (Queue at = q; from[at].second >= 0; at = from[at].first) taps.push_back(from[at].second);
            std::reverse(taps.begin(), taps.end());
            return taps;
        }
        for (int p = 0; p < int(q.size()); ++p) {
            const int k = q[size_t(p)];
            Queue next = q;
            if (p == k) {
                next.erase(next.begin() + p);
            } else if (p < k || k == 0) {
                continue;  // a hop changes nothing
            } else {
                next.erase(next.begin() + p);
                next.insert(next.begin() + (p - k), k);
            }
            if (!from.count(next)) {
                from[next] = {q, p};
                open.push_back(next);
            }
        }
    }
    return {};
}

class Level_3_5 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("3_5", 37);
        ctrl = World::Instance().FindObjectOfType<Level37Controller>();
        ASSERT_NE(ctrl, nullptr);
        ASSERT_TRUE(UntilReady());
    }
    bool Ready() const {
        auto* reset = Get<engine::Collider2D>("ResetButton");
        return reset && reset->enabled();
    }
    testing::AssertionResult UntilReady(float within = 8) {
        return h.RunUntil([&] { return Ready() || Juicer()->startTimer; }, within);
    }
    Level37Juicer* Juicer() const { return Get<Level37Juicer>("Juicer"); }
    // The bees standing in the row, head first, as seen on screen.
    std::vector<Level37Bee*> Row() const {
        std::vector<Level37Bee*> row;
        for (Level37Bee* b : World::Instance().FindObjectsOfType<Level37Bee>())
            if (!b->isInJuicer() && b->transform().position().y < -2.0f) row.push_back(b);
        std::sort(row.begin(), row.end(),
                  [](Level37Bee* a, Level37Bee* b) { return a->transform().position().x < b->transform().position().x; });
        return row;
    }
    Queue Kinds() const {
        Queue q;
        for (Level37Bee* b : Row()) q.push_back(int(b->beeSort));
        return q;
    }
    void TapBee(Level37Bee* bee) {
        const engine::Vec3 p = bee->transform().position();
        ASSERT_TRUE(h.TapWorld({p.x, p.y}));
    }
    void TapPlace(int place) {
        const std::vector<Level37Bee*> row = Row();
        ASSERT_LT(size_t(place), row.size());
        TapBee(row[size_t(place)]);
        h.RunFrames(2);
        ASSERT_TRUE(UntilReady());
    }
    void SolveWave() {
        const std::vector<int> taps = SolveQueue(Kinds());
        ASSERT_FALSE(taps.empty()) << "no way to empty this queue";
        for (int place : taps) TapPlace(place);
    }

    Level37Controller* ctrl = nullptr;
};

TEST_F(Level_3_5, Solve) {
    for (int wave = 0; wave < 3; ++wave) {
        EXPECT_EQ(ctrl->status, wave);
        ASSERT_EQ(Row().size(), 5u);
        SolveWave();
    }
    EXPECT_TRUE(Juicer()->startTimer);
    h.Wait(0.6f);
    EXPECT_TRUE(h.ExpectActive("Juicer/Lid", true));
    EXPECT_EQ(Played("L37_Bee_Fade"), 15);
    EXPECT_EQ(ctrl->allBees.size(), 15u);

    ASSERT_TRUE(h.Hold("JuicerButton", 6.3f));
    EXPECT_TRUE(ctrl->allBees.empty());
    EXPECT_TRUE(World::Instance().FindObjectsOfType<Level37Bee>().empty());
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(2.1f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_3_5, BeesHopJumpOrGoInByTheirPlace) {
    // Wave 0 stands as: one stripe, two, three, two, one.
    ASSERT_EQ(Kinds(), (Queue{0, 1, 2, 1, 0}));
    const float lastX = Row()[4]->transform().position().x;
    TapPlace(4);  // one stripe, not at the head: it hops where it is
    EXPECT_EQ(Kinds(), (Queue{0, 1, 2, 1, 0}));
    EXPECT_FLOAT_EQ(Row()[4]->transform().position().x, lastX);
    EXPECT_TRUE(ctrl->isClicked);

    TapPlace(3);  // two stripes at place 3 jump past one bee
    EXPECT_EQ(Kinds(), (Queue{0, 1, 1, 2, 0}));
    TapPlace(3);  // three stripes at place 3 jump past two
    EXPECT_EQ(Kinds(), (Queue{0, 2, 1, 1, 0}));
    TapPlace(1);  // three stripes at place 1 are too far forward: a hop
    EXPECT_EQ(Kinds(), (Queue{0, 2, 1, 1, 0}));
    EXPECT_EQ(Played("L37_Bee_Fade"), 0);

    // Two stripes from place 1 go in; the head stays, the rest move up.
    TapPlace(2);
    ASSERT_EQ(Kinds(), (Queue{0, 1, 2, 1, 0}));
    TapPlace(1);
    h.Wait(0.5f);
    EXPECT_EQ(Kinds(), (Queue{0, 2, 1, 0}));
    EXPECT_EQ(Played("L37_Bee_Fade"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Row()[size_t(i)]->transform().position().x, ctrl->PlacePosition(i).x, 1e-3);
}

TEST_F(Level_3_5, ResetPutsTheWaveBackAsItBegan) {
    // Nothing moved yet: the reset does nothing.
    ASSERT_TRUE(h.Tap("ResetButton"));
    h.RunFrames(2);
    EXPECT_TRUE(Ready());

    TapPlace(2);  // three stripes go in
    TapPlace(1);  // then two stripes
    ASSERT_EQ(Kinds(), (Queue{0, 1, 0}));
    ASSERT_TRUE(h.Tap("ResetButton"));
    h.RunFrames(2);
    EXPECT_FALSE(Ready());
    // They leave the juicer one after another, a quarter second apart.
    h.Wait(0.1f);
    int out = 0;
    for (Level37Bee* b : World::Instance().FindObjectsOfType<Level37Bee>()) out += b->isInJuicer() ? 0 : 1;
    EXPECT_EQ(out, 4);
    h.Wait(0.25f);
    out = 0;
    for (Level37Bee* b : World::Instance().FindObjectsOfType<Level37Bee>()) out += b->isInJuicer() ? 0 : 1;
    EXPECT_EQ(out, 5);

    ASSERT_TRUE(UntilReady(5));
    EXPECT_EQ(Kinds(), (Queue{0, 1, 2, 1, 0}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Row()[size_t(i)]->transform().position().x, ctrl->PlacePosition(i).x, 1e-3) << i;
        EXPECT_NEAR(Row()[size_t(i)]->transform().localScale().x, 1.f, 1e-3) << i;
    }
    EXPECT_FALSE(ctrl->isClicked);
    SolveWave();  // and the wave can still be emptied
    EXPECT_EQ(ctrl->status, 1);
}

TEST_F(Level_3_5, TheButtonWaitsForTheLidAndItsHoldsAddUp) {
    ASSERT_TRUE(h.Press("JuicerButton"));
    h.Wait(0.5f);
    EXPECT_NE(Get<engine::SpriteRenderer>("JuicerButton")->sprite.path.find("button_down"), std::string::npos);
    h.Wait(6.0f);
    ASSERT_TRUE(h.Release());
    EXPECT_FLOAT_EQ(Juicer()->timer, 0.f);
    EXPECT_EQ(Played("U1_Juicing"), 0);
    EXPECT_EQ(World::Instance().FindObjectsOfType<Level37Bee>().size(), 5u);

    for (int wave = 0; wave < 3; ++wave) SolveWave();
    h.Wait(0.6f);
    ASSERT_TRUE(h.Hold("JuicerButton", 3.0f));
    h.Wait(1.0f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", false));
    ASSERT_TRUE(h.Hold("JuicerButton", 3.1f));
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(2.1f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_3_5, TheBeeTemplateTakesNoTapsAndNorDoesAWaveLiningUp) {
    engine::GameObject* bee = World::Instance().FindIncludingInactive("Bee");
    ASSERT_NE(bee, nullptr);
    EXPECT_FALSE(bee->GetComponent<engine::Collider2D>()->enabled());
    // Empty the first wave, then tap the second while it lines up.
    const std::vector<int> taps = SolveQueue(Kinds());
    ASSERT_FALSE(taps.empty());
    for (size_t i = 0; i + 1 < taps.size(); ++i) TapPlace(taps[i]);
    TapBee(Row().front());
    ASSERT_TRUE(h.RunUntil([&] { return ctrl->status == 1; }, 4));
    h.Wait(1.3f);  // the head of the new wave is in place, the rest still coming
    ASSERT_FALSE(Ready());
    for (Level37Bee* b : Row()) EXPECT_FALSE(b->boxCollider->enabled());
    const std::vector<Level37Bee*> row = Row();
    if (!row.empty()) TapBee(row.front());
    EXPECT_FALSE(ctrl->isClicked);
    ASSERT_TRUE(UntilReady());
    EXPECT_EQ(Kinds(), (Queue{0, 2, 1, 1, 0}));
}

}  // namespace
