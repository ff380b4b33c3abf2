// Level 45 (scene "4_2"), the son, the cotton and the hand: the son tapped, seven tufts pulled
// out of the bear onto the rug, the moths let out, the thread cut and the patch sewn on, the
// son brought to his mother. The moths come in a random order (fixed seed of the harness).
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level45Controller.h"

namespace {

using Amberlane::Level::Level45Controller;
using engine::Vec2;

constexpr int kTufts = 7, kMoths = 8;
// Where each tuft is let go on the rug, well away from the hole.
constexpr Vec2 kRug[kTufts] = {{-5, 3}, {5, 3}, {-6, -1}, {6, -1}, {-4, -3.5f}, {4, -3.5f}, {0, 4}};

class Level_4_2 : public gametest::LevelPlayTest {
protected:
    void SetUp() override { Play("4_2", 45); }
    static std::string Tuft(int i) { return "Ground2/Cotton/Tuft" + std::to_string(i); }
    int MothsOut() const {
        int n = 0;
        for (int i = 0; i < kMoths; ++i) n += Visible("Ground2/Moths/Moth" + std::to_string(i)) ? 1 : 0;
        return n;
    }
    float Black() const { return Get<engine::SpriteRenderer>("GroundCurtain")->color.a; }
    // Black screen down and up again onto the ground.
    testing::AssertionResult UntilGround(const std::string& ground) {
        if (auto r = h.RunUntil([&] { return Visible(ground); }, 3); !r) return r;
        return h.RunUntil([&] { return Black() == 0; }, 3);
    }
    void OnToTheBear() {
        ASSERT_TRUE(h.Tap("Ground1/Son"));
        ASSERT_TRUE(UntilGround("Ground2"));
    }
    // The tuft on top first, as they lie heaped in the hole.
    void PullAllCotton() {
        for (int i = kTufts - 1; i >= 0; --i) ASSERT_TRUE(h.Drag(Tuft(i), kRug[i], 0.3f));
        h.Wait(0.6f);
    }
    void CutTheThread() {
        ASSERT_TRUE(h.Press("Ground2/LooseThread/EndLeft"));
        ASSERT_TRUE(h.Move("Ground2/LooseThread/EndRight", 0.3f));
        ASSERT_TRUE(h.Release());
    }
};

TEST_F(Level_4_2, Solve) {
    Shot("1-son");
    ASSERT_TRUE(h.Tap("Ground1/Son"));
    h.Wait(0.3f);
    // A second tap while the screen covers is no second transition.
    ASSERT_TRUE(h.Tap("Ground1/Son"));
    ASSERT_TRUE(UntilGround("Ground2"));
    EXPECT_EQ(Get<Level45Controller>("Level45Controller")->status, 1);
    EXPECT_FALSE(Visible("Ground1"));
    Shot("2-bear");

    // A tuft let go in the hole lies back down; on the rug it is out.
    auto* first = Get<engine::SpriteRenderer>(Tuft(kTufts - 1));
    const int order = first->sortingOrder;
    ASSERT_TRUE(h.Press(Tuft(kTufts - 1)));
    EXPECT_EQ(first->sprite.path, "art/level/4_2/cotton_held.svg");
    EXPECT_EQ(first->sortingOrder, 20);
    ASSERT_TRUE(h.Move(Vec2{0.3f, 0.2f}, 0.2f));
    ASSERT_TRUE(h.Release());
    EXPECT_EQ(first->sprite.path, "art/level/4_2/cotton_lying.svg");
    EXPECT_EQ(first->sortingOrder, order);
    for (int i = kTufts - 1; i >= 0; --i) {
        ASSERT_TRUE(h.Drag(Tuft(i), kRug[i], 0.3f));
        EXPECT_EQ(Get<Level45Controller>("Level45Controller")->cottonCount, kTufts - i);
        if (i > 0) { EXPECT_FALSE(h.ExpectSound("U1_Moth")); }
    }
    h.Wait(0.6f);
    for (int i = 0; i < kTufts; ++i) EXPECT_EQ(h.Find(Tuft(i)), nullptr) << "tuft " << i << " still there";

    // The moths come out one at a time, a second after the last tuft.
    h.Wait(0.5f);
    EXPECT_TRUE(h.ExpectSound("U1_Moth"));
    int seen = MothsOut();
    EXPECT_EQ(seen, 1);
    ASSERT_TRUE(h.RunUntil([&] {
        const int now = MothsOut();
        EXPECT_LE(now, seen + 1) << "two moths at once";
        seen = now;
        return now == kMoths;
    }, 8));
    Shot("3-moths");

    // The thread is cut at once; the patch only takes a tap once the moths have settled.
    CutTheThread();
    EXPECT_FALSE(Visible("Ground2/LooseThread"));
    EXPECT_TRUE(Visible("Ground2/Patch"));
    ASSERT_TRUE(h.Tap("Ground2/Patch"));
    EXPECT_TRUE(Visible("Ground2/Patch")) << "sewn before the moths were done";
    // Five seconds after the last moth's pause.
    h.Wait(4.2f);
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Ground2/Patch")->enabled());
    ASSERT_TRUE(h.RunUntil([&] { return Get<engine::BoxCollider2D>("Ground2/Patch")->enabled(); }, 2));
    Shot("4-patch");
    ASSERT_TRUE(h.Tap("Ground2/Patch"));
    EXPECT_FALSE(Visible("Ground2/Patch"));
    EXPECT_EQ(Get<engine::SpriteRenderer>("Ground2/Bear")->sprite.path, "art/level/4_2/bear_mended.svg");
    h.Wait(0.8f);
    EXPECT_TRUE(Visible("Ground2"));
    ASSERT_TRUE(UntilGround("Ground3"));
    Shot("5-hall");

    // Let go short of his mother, the son stays where he is; near her, he goes to her.
    ASSERT_TRUE(h.Drag("Ground3/Son", Vec2{0, -2.2f}, 0.5f));
    EXPECT_NEAR(Position("Ground3/Son").x, 0, 0.05f);
    ASSERT_TRUE(h.Drag("Ground3/Son", Vec2{3.0f, -1.8f}, 0.5f));
    EXPECT_NEAR(Position("Ground3/Son").x, 3.8f, 0.01f);
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Ground3/Son")->enabled());
    h.Wait(1.3f);
    Shot("6-hand");
    EXPECT_TRUE(NotPassed());
    h.Wait(1.6f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_4_2, LeavingWhileTheMothsSettleCallsNothingLater) {
    OnToTheBear();
    PullAllCotton();
    ASSERT_TRUE(h.RunUntil([&] { return MothsOut() == kMoths; }, 8));
    // Back to the gallery before the patch opens: its call must not reach a level that is gone.
    ASSERT_TRUE(h.Tap("LevelBase/LevelUI/BackButton"));
    ASSERT_TRUE(h.UntilScene("ChooseLevel", 4));
    h.Wait(6.f);
    EXPECT_TRUE(h.ExpectScene("ChooseLevel"));
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_4_2, SixTuftsLetNoMothOut) {
    OnToTheBear();
    for (int i = kTufts - 1; i > 0; --i) ASSERT_TRUE(h.Drag(Tuft(i), kRug[i], 0.3f));
    h.Wait(4.f);
    EXPECT_EQ(MothsOut(), 0);
    EXPECT_FALSE(h.ExpectSound("U1_Moth"));
    CutTheThread();
    h.Wait(6.f);
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Ground2/Patch")->enabled());
    ASSERT_TRUE(h.Tap("Ground2/Patch"));
    EXPECT_TRUE(Visible("Ground2/Patch"));
    EXPECT_TRUE(NotPassed());
}

}  // namespace
