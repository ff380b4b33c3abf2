// The plain chapter button: clickable only once marked unlocked and reached, and a click
// opens its chapter's gallery.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/level/Chapter.h"

namespace {

using Amberlane::Controller::MainController;
using Amberlane::Controller::SceneController;
using Amberlane::Level::Chapter;
using engine::World;

// Builds chapter buttons in code and checks what decides whether one can be clicked and what a
// click leads to. SetUp creates the two controllers and runs a frame, so both exist before a test
// adds buttons. MakeButton assembles a button, its lock and the Chapter that drives them. The
// tests then run a frame for Chapter to settle its state, and call its handlers directly.
class ChapterTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The run's managers, and a menu-like scene holding the button.
        World::Instance().CreateObject("MainController")->AddComponent<MainController>();
        World::Instance().CreateObject("SceneController")->AddComponent<SceneController>();
        Frames(1);
    }
    // The button starts unclickable and the lock starts shown, so a change in either after a frame
    // is Chapter's own doing. Run a frame before reading the result.
    Chapter* MakeButton(int chapter, bool isUnlock) {
        engine::GameObject* o = World::Instance().CreateObject("Chapter" + std::to_string(chapter));
        auto* button = o->AddComponent<engine::Button>();
        button->interactable = false;
        engine::GameObject* lock = World::Instance().CreateObject("Lock", &o->transform());
        auto* c = o->AddComponent<Chapter>();
        c->chapter = chapter;
        c->btnChapter = button;
        c->lockObj = lock;
        c->isUnlock = isUnlock;
        return c;
    }
};

TEST_F(ChapterTest, TheButtonIsClickableOnlyWhenMarkedUnlockedAndReached) {
    // With 2 stored, chapter 2 is marked and reached, chapter 1 is reached but not marked, and
    // chapter 3 is marked but lies beyond 2. Only the first passes both conditions.
    engine::Preferences::Instance().SetInt("Chapter", 2);
    Chapter* reached = MakeButton(2, true);
    Chapter* notMarked = MakeButton(1, false);
    Chapter* notReached = MakeButton(3, true);
    Frames(1);
    EXPECT_TRUE(reached->btnChapter->interactable);
    EXPECT_FALSE(reached->lockObj->activeSelf());
    EXPECT_FALSE(notMarked->btnChapter->interactable);
    EXPECT_FALSE(notReached->btnChapter->interactable);
    EXPECT_TRUE(notReached->lockObj->activeSelf());

    // Chapter 1 lacked only the mark, so marking it and then opening it is enough to make it
    // clickable.
    notMarked->OnUnlockChapterButton();
    EXPECT_TRUE(notMarked->isUnlock);
    notMarked->OnOpenChapterButton();
    EXPECT_TRUE(notMarked->btnChapter->interactable);
}

TEST_F(ChapterTest, AClickOpensTheGalleryOfItsChapter) {
    engine::GameObject* overlay = World::Instance().CreateObject("BlackScreen");
    overlay->SetActive(false);  // set up before it wakes
    overlay->AddComponent<engine::CanvasGroup>();
    auto* black = overlay->AddComponent<engine::Animator>();
    black->controller.path = "anim/MenuBlackScreen.json";
    overlay->SetActive(true);
    Chapter* button = MakeButton(3, true);
    Frames(1);
    button->OnLoadSceneByChapter();
    // The chosen chapter is already stored when the handler returns, before another frame runs and
    // before the scene changes.
    EXPECT_EQ(MainController::instance()->CurrentChapter, 3);
    Frames(2);
    EXPECT_TRUE(black->IsInState("Close"));
    Seconds(0.6f);
    EXPECT_EQ(Active(), "ChooseLevel");
}

}  // namespace
