// Level 14 (scene "1_14"), the scratched book: the book is tapped open and each picture is
// scratched clean with the finger, row by row, until the last page's bird flies away.
#include <gtest/gtest.h>

#include "LevelPlayTest.h"
#include "engine/core/World.h"
#include "engine/render/ScratchSurface.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level14Controller.h"

namespace {

using Amberlane::Level::Level14Controller;
using engine::Vec2;

// The picture on the right-hand page, in world units.
constexpr float kLeft = 0.9f, kRight = 7.1f, kBottom = -3.7f, kTop = 3.3f;

class Level_1_14 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_14", 14);
        ctrl = engine::World::Instance().FindObjectOfType<Level14Controller>();
        ASSERT_NE(ctrl, nullptr);
    }
    void OpenBook() {
        ASSERT_TRUE(h.Tap("Ground1/ClosedBook"));
        ASSERT_TRUE(h.UntilActive("Ground2", 3));
        h.Wait(0.6f);  // the black lifts
    }
    // Zigzag strokes over the picture up to `top`, then the finger is lifted.
    void Scratch(float top = kTop) {
        ASSERT_TRUE(h.Press(Vec2{kLeft, kBottom}));
        bool right = true;
        for (float y = kBottom; y <= top; y += 0.8f) {
            ASSERT_TRUE(h.Move(Vec2{right ? kRight : kLeft, y}, 0.25f));
            ASSERT_TRUE(h.Move(Vec2{right ? kRight : kLeft, y + 0.8f}, 0.05f));
            right = !right;
        }
        ASSERT_TRUE(h.Release());
    }
    float CoverAlpha() const {
        engine::SpriteRenderer* cover = ctrl->scratchSpriteRen.Get();
        return cover ? cover->color.a : -1;
    }
    bool PageShown(int page) const { return h.Find("Ground2/Pages/Page" + std::to_string(page)) != nullptr; }

    Level14Controller* ctrl = nullptr;
};

TEST_F(Level_1_14, FourPagesScratchedCleanPass) {
    OpenBook();
    EXPECT_TRUE(h.ExpectActive("Ground1", false));
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(PageShown(page));
        Scratch();
        h.Wait(1.6f);
        EXPECT_LT(CoverAlpha(), 0.05f) << "page " << page << " is seen clean";
        h.Wait(3.7f);  // the pause, the fresh cover fades in
        EXPECT_TRUE(PageShown(page + 1)) << "page " << page + 1;
        EXPECT_FALSE(PageShown(page));
        EXPECT_NEAR(CoverAlpha(), 1.f, 0.01f);
        EXPECT_FALSE(ctrl->isTurning);
    }
    const Vec2 bird = Position("Ground2/Pages/Page3/Bird").xy();
    Scratch();
    h.Wait(1.7f);
    EXPECT_TRUE(h.ExpectActive("DontTouchWall", true));
    h.Wait(2.0f);
    EXPECT_GT(Position("Ground2/Pages/Page3/Bird").y, bird.y + 1.f) << "the bird flies out";
    EXPECT_TRUE(NotPassed());
    h.Wait(4.2f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("U1_FlipBook"), 3);
    EXPECT_GT(Played("U1_Scratch"), 10);
}

TEST_F(Level_1_14, HalfAPageDoesNotTurnIt) {
    OpenBook();
    Scratch(-0.2f);
    h.Wait(2.0f);
    EXPECT_LT(ctrl->progress, 80.f);
    EXPECT_FALSE(ctrl->isTurning);
    EXPECT_NEAR(CoverAlpha(), 1.f, 0.01f);
    EXPECT_TRUE(PageShown(0));
    EXPECT_TRUE(NotPassed());
}

TEST_F(Level_1_14, ExactlyEightyPercentDoesNotTurnThePage) {
    OpenBook();
    engine::ScratchSurface* reporter = ctrl->eraseProgress.Get();
    ASSERT_NE(reporter, nullptr);
    reporter->onEraseProgress.Invoke(0.80f);  // as the cover reports it
    h.Wait(0.2f);
    EXPECT_FALSE(ctrl->isTurning);
    reporter->onEraseProgress.Invoke(0.81f);
    h.Wait(0.2f);
    EXPECT_TRUE(ctrl->isTurning);
}

TEST_F(Level_1_14, LeavingBeforeTheBookOpensIsSafe) {
    ASSERT_TRUE(h.Tap("Ground1/ClosedBook"));
    ASSERT_TRUE(h.OpenScene("1_13"));
    h.Wait(2.0f);  // the opening's delay runs out in the other level
    EXPECT_TRUE(h.ExpectScene("1_13"));
    EXPECT_FALSE(h.ExpectLog("[Level14Controller]"));
}

}  // namespace
