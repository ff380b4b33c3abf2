// Level 32 (scene "2_17"), the box stack, played by pushing the boxes off the stack and
// cutting the parents' chests; then, as the last level of chapter 2, on through the pass
// panel's continue to comic 2 and the menu, where chapter 3 unlocks by itself. The player of
// these tests has passed levels 1 to 31.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GalleryFixture.h"
#include "LevelPlayTest.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/levelcontroller/Level32Controller.h"
#include "game/ui/ChapterUI.h"
#include "game/ui/UIManager.h"

namespace {

using Amberlane::Controller::MainController;
using Amberlane::Level::Level32Controller;
using engine::Vec2;

constexpr float kPushed = 4.5f;  // how far out a box is let go, world x

class Level_2_17 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        id = 32;
        gallerytest::Progress progress;
        for (int i = 1; i <= 31; ++i) progress.passed.insert(i);
        progress.chapter = 2;
        ASSERT_TRUE(h.Boot(gallerytest::OptionsFor(progress)));
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        // As the transition card opens it.
        Amberlane::Controller::SceneController::instance()->LoadScene("2_17");
        ASSERT_TRUE(h.UntilScene("2_17", 2));
        h.Wait(1.0f);
        ctrl = Get<Level32Controller>("Level32Controller");
        ASSERT_NE(ctrl, nullptr);
    }
    static std::string Box(int n) { return "Box" + std::to_string(n); }
    bool Takeable(int n) const { return Get<engine::Collider2D>(Box(n))->enabled(); }
    // Takes the box by its middle and lets go at world x.
    bool Push(int n, float x) {
        const engine::Vec3 at = Position(Box(n));
        const bool ok = h.Drag(Vec2{at.x, at.y}, Vec2{x, at.y}, 0.4f);
        h.Wait(0.1f);
        return ok;
    }
    // The way each box's arrow points, as the player reads it off its picture.
    float Side(int n) const {
        const std::string look = Get<engine::SpriteRenderer>(Box(n) + "/Look")->sprite.path;
        return look.find("box_right") != std::string::npos ? kPushed : -kPushed;
    }
    void ClearTheStack() {
        for (int n = 1; n <= 4; ++n) {
            ASSERT_TRUE(Takeable(n)) << n;
            ASSERT_TRUE(Push(n, Side(n))) << n;
        }
        h.Wait(1.0f);
    }
    bool Cut(const std::string& parent) {
        if (!h.Press(parent + "/CutStart")) return false;
        if (!h.Move(parent + "/CutEnd", 0.3f)) return false;
        return h.Release();
    }
    void PassTheLevel() {
        ClearTheStack();
        ASSERT_TRUE(h.ExpectActive("Mom", true));
        ASSERT_TRUE(Cut("Mom"));
        h.Wait(0.3f);
        ASSERT_TRUE(Cut("Father"));
        h.Wait(1.6f);  // the hearts rise
        h.Wait(0.8f);  // three boxes come back, a quarter second apart
        ASSERT_TRUE(h.ExpectActive("Boy", true));
        h.Wait(5.1f);
    }

    Level32Controller* ctrl = nullptr;
};

TEST_F(Level_2_17, Solve) {
    // Only the top box can be taken.
    EXPECT_TRUE(Takeable(1));
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(Takeable(n)) << n;
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(Push(n, Side(n))) << n;
        EXPECT_FALSE(Takeable(n)) << n;
        if (n < 4) {
            EXPECT_TRUE(Takeable(n + 1)) << n;
        }
    }
    h.Wait(1.0f);
    // The boxes fell away off screen, each to its side.
    EXPECT_GT(Position("Box1/Look").x, 10.f);
    EXPECT_LT(Position("Box2/Look").x, -10.f);
    EXPECT_TRUE(h.ExpectActive("Mom", true));
    EXPECT_TRUE(h.ExpectActive("Father", true));

    ASSERT_TRUE(Cut("Mom"));
    h.RunFrames(2);
    EXPECT_EQ(h.Find("Mom"), nullptr);
    EXPECT_EQ(ctrl->cutCount, 1);
    EXPECT_TRUE(h.ExpectActive("HeartMom", true));
    ASSERT_TRUE(Cut("Father"));
    h.RunFrames(2);
    EXPECT_EQ(h.Find("Father"), nullptr);
    EXPECT_EQ(ctrl->cutCount, 2);

    h.Wait(1.6f);
    EXPECT_EQ(ctrl->heartCount, 2);
    h.Wait(0.8f);
    // All but the top box are back on the stack; the boy sits where the top one was.
    ASSERT_TRUE(h.ExpectActive("Boy", true));
    h.Wait(1.0f);
    EXPECT_FLOAT_EQ(h.Find("Boy")->transform().localScale().x, 1.f);
    for (int n = 2; n <= 4; ++n) {
        EXPECT_NEAR(Position(Box(n)).x, 0.f, 0.01f) << n;
        EXPECT_NEAR(Position(Box(n) + "/Look").x, 0.f, 0.01f) << n;
    }
    EXPECT_GT(Position("Box1/Look").x, 10.f);

    h.Wait(3.8f);  // 5 s after the boy
    EXPECT_TRUE(NotPassed());
    h.Wait(0.4f);
    EXPECT_TRUE(Passed());
}

TEST_F(Level_2_17, TheMiddleIsNoSideAndAWrongPushBringsTheStackBack) {
    // Let go just inside the middle band: the box slides back and can be taken again.
    ASSERT_TRUE(Push(1, 1.9f));
    EXPECT_FALSE(Takeable(1));
    h.Wait(0.6f);
    EXPECT_NEAR(Position("Box1").x, 0.f, 0.01f);
    EXPECT_TRUE(Takeable(1));
    EXPECT_EQ(ctrl->status, 0);

    // The wrong way on the first box only returns that box.
    ASSERT_TRUE(Push(1, -Side(1)));
    h.Wait(1.1f);
    EXPECT_NEAR(Position("Box1").x, 0.f, 0.01f);
    EXPECT_TRUE(Takeable(1));
    EXPECT_FALSE(Takeable(2));

    // Two boxes off, then the third the wrong way: the whole stack comes back from the top.
    ASSERT_TRUE(Push(1, Side(1)));
    ASSERT_TRUE(Push(2, Side(2)));
    ASSERT_TRUE(Push(3, -Side(3)));
    h.Wait(1.2f);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NEAR(Position(Box(n)).x, 0.f, 0.01f) << n;
        EXPECT_NEAR(Position(Box(n) + "/Look").x, 0.f, 0.01f) << n;
    }
    EXPECT_EQ(ctrl->status, 0);
    EXPECT_TRUE(Takeable(1));
    EXPECT_FALSE(Takeable(3));
    EXPECT_TRUE(h.ExpectActive("Mom", false));
    h.Wait(3.0f);
    EXPECT_TRUE(NotPassed());

    // Done again from the top, the stack clears.
    ClearTheStack();
    EXPECT_TRUE(h.ExpectActive("Mom", true));
}

// The last painting of chapter 2: the pass leads to comic 2, and from it to the menu, where
// the chapter panel opens by itself and chapter 3 unlocks.
TEST_F(Level_2_17, ThePassEndsChapterTwoThroughComicTwoToChapterThreesUnlock) {
    PassTheLevel();
    ASSERT_TRUE(Passed());
    MainController* main = MainController::instance();
    EXPECT_TRUE(main->isPlayComic);
    EXPECT_EQ(main->PlayComicChapter, 2);
    EXPECT_EQ(main->CurrentChapter, 3);
    EXPECT_TRUE(h.ExpectPref("Chapter", 3));
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", 1));

    h.Wait(1.0f);
    ASSERT_TRUE(h.Tap("ContinueButton"));
    ASSERT_TRUE(h.UntilScene("Comic", 5));
    h.RunFrames(2);
    EXPECT_TRUE(h.ExpectActive("Page/Comic2", true));
    h.Wait(4.0f);  // the black lifts, the button comes
    ASSERT_TRUE(h.Tap("ContinueButton"));
    ASSERT_TRUE(h.UntilScene("Menu", 6));
    ASSERT_TRUE(h.RunUntil([] { return engine::EngineLog::CountContaining("[Chapter] Chapter will be opened, Chapter: 3") == 1; }, 3));
    EXPECT_TRUE(Amberlane::UI::UIManager::Instance()->IsShowingUI());
    h.Wait(8.5f);
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", engine::StoredValue(0)));
    auto* card3 = Get<Amberlane::UI::ChapterUI>("ChapterSelectionUI/Window/Cards/Chapter3");
    ASSERT_NE(card3, nullptr);
    EXPECT_TRUE(card3->isChapterOpened);
    EXPECT_FALSE(Get<Amberlane::UI::ChapterUI>("ChapterSelectionUI/Window/Cards/Chapter4")->isChapterUnlocked);
}

}  // namespace
