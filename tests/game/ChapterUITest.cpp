// The chapter panel of the start screen and its cards, played on the real menu: the panel
// that opens by itself, the timed unlock sequence it cannot be closed during, the replay
// after a quit, the developer's switch, and entering a chapter exactly once.
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "GameFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/controller/DeveloperManager.h"
#include "game/ui/ChapterSelectionUI.h"
#include "game/ui/ChapterUI.h"
#include "game/ui/UIManager.h"
#include "game/utility/ChapterLockArmatureGraphicAnimation.h"

namespace gallerytest {
namespace {

using Amberlane::Controller::DeveloperManager;
using Amberlane::UI::ChapterUI;
using Amberlane::UI::UIManager;
using engine::EngineLog;

class ChapterUITest : public GalleryTest {
protected:
    void TearDown() override { DeveloperManager::SetDeveloperMode(false); }

    ChapterUI* Card(int n) const { return Get<ChapterUI>(CardPath(n)); }
    static std::string CardPath(int n) { return "ChapterSelectionUI/Window/Cards/Chapter" + std::to_string(n); }
    engine::GameObject* Lock(int n) const {
        return engine::World::Instance().FindIncludingInactive(CardPath(n) + "/Lock");
    }
    std::string Playing(const std::string& path) const {
        auto* figure = Get<engine::SkeletonGraphic>(path);
        const engine::TrackEntry* e = figure ? figure->animationState().GetCurrent(0) : nullptr;
        return e ? e->animationName() : "";
    }
    float Tint(int n) const { return Get<engine::Image>(CardPath(n))->color.r; }
    bool Clickable(int n) const { return Get<engine::Button>(CardPath(n))->interactable; }
    bool PanelOpen() const { return UIManager::Instance()->IsShowingUI(); }
    int Count(const char* text) const { return EngineLog::CountContaining(text); }
};

constexpr float kGrey = 0.2924528f;

TEST_F(ChapterUITest, AfterThePrologueChapterOneUnlocksInEightSecondsAndThePanelWaitsForIt) {
    Start({.unlockPending = true});
    // The panel opened by itself; card 1 plays the sequence, the others stay locked.
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(h.ExpectLog("[Chapter] Chapter will be opened, Chapter: 1"));
    EXPECT_TRUE(ChapterUI::isUnlocking);
    EXPECT_NEAR(Tint(1), kGrey, 1e-4f);
    EXPECT_TRUE(Lock(1)->activeSelf());
    EXPECT_FALSE(Clickable(1));
    for (int n = 2; n <= 4; ++n) {
        EXPECT_NEAR(Tint(n), kGrey, 1e-4f) << n;
        EXPECT_TRUE(Lock(n)->activeSelf()) << n;
        EXPECT_FALSE(Card(n)->isChapterUnlocked) << n;
    }

    h.Wait(1.1f);  // the lock breaks
    EXPECT_TRUE(h.ExpectSound("U2_Rose"));
    EXPECT_EQ(Playing(CardPath(1) + "/Lock"), "ALLL22");
    EXPECT_EQ(Playing(CardPath(1) + "/Effect"), "");
    h.Wait(2.1f);  // its petals, 2.05 s later
    EXPECT_EQ(Playing(CardPath(1) + "/Effect"), "Burst");

    // Neither the close button nor the back key closes the panel meanwhile.
    ASSERT_TRUE(h.Tap("ChapterSelectionUI/Window/CloseButton"));
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    h.RunFrames(2);
    EXPECT_TRUE(PanelOpen());

    h.Wait(1.8f);  // the colour comes back from 4.5 s to 6 s
    EXPECT_GT(Tint(1), kGrey + 0.1f);
    EXPECT_LT(Tint(1), 0.99f);
    h.Wait(1.2f);
    EXPECT_FALSE(Lock(1)->activeSelf());
    EXPECT_EQ(Playing(CardPath(1) + "/Painting"), "Unlock");
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", 1));
    EXPECT_FALSE(Clickable(1));

    h.Wait(1.9f);  // 8 s
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", engine::StoredValue(0)));
    EXPECT_FALSE(ChapterUI::isUnlocking);
    EXPECT_TRUE(Clickable(1));
    EXPECT_TRUE(Card(1)->isChapterOpened);
    EXPECT_EQ(Playing(CardPath(1) + "/Painting"), "Open");
    EXPECT_FALSE(Clickable(2));

    ASSERT_TRUE(h.Tap("ChapterSelectionUI/Window/CloseButton"));
    h.RunFrames(2);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(ChapterUITest, QuittingDuringTheSequenceLeavesTheUnlockPendingAndTheNextMenuPlaysItAgain) {
    Start({.unlockPending = true});
    h.Wait(4);
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", 1));  // what the next launch reads
    // The menu opens again (a new launch opens it the same way, from the same preference).
    ASSERT_TRUE(h.OpenScene("Menu"));
    h.RunFrames(2);
    EXPECT_EQ(Count("[Chapter] Chapter will be opened, Chapter: 1"), 2);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Lock(1)->activeSelf());
    h.Wait(8.2f);
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", engine::StoredValue(0)));
    EXPECT_TRUE(Clickable(1));
}

TEST_F(ChapterUITest, UnderDeveloperModeEveryCardIsOpenAndChapterFourIsTheOneThatUnlocks) {
    DeveloperManager::SetDeveloperMode(true);
    Start({.unlockPending = true});
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(Card(n)->isChapterOpened) << n;
        EXPECT_FALSE(Lock(n)->activeSelf()) << n;
        EXPECT_FLOAT_EQ(Tint(n), 1.f) << n;
    }
    EXPECT_TRUE(h.ExpectLog("[Chapter] Chapter will be opened, Chapter: 4"));
    EXPECT_EQ(Count("Chapter will be opened"), 1);
    EXPECT_TRUE(Lock(4)->activeSelf());
    h.Wait(8.2f);
    EXPECT_TRUE(Card(4)->isChapterOpened);
}

TEST_F(ChapterUITest, ACardTappedTwiceEntersItsChapterOnce) {
    Start({.passed = {15}, .chapter = 2});
    h.Wait(2.1f);  // the first visit's intro
    EXPECT_FALSE(PanelOpen());
    ASSERT_TRUE(h.Tap("ChapterPainting"));
    h.Wait(0.5f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(Clickable(2));
    EXPECT_FALSE(Clickable(3));
    ASSERT_TRUE(h.Tap("Chapter3"));  // locked: nothing
    h.RunFrames(2);
    EXPECT_FALSE(h.ExpectSound("U2_EnterChapter"));

    ASSERT_TRUE(h.Tap("Chapter2"));
    ASSERT_TRUE(h.Tap("Chapter2"));
    EXPECT_FALSE(PanelOpen());  // emptied without closing, the scene is leaving
    EXPECT_EQ(main->CurrentChapter, 2);
    EXPECT_EQ(Count("[FirebaseAnalytics] Chapter click, Chapter: 2"), 1);
    int entered = 0;
    for (const auto& call : engine::Audio::Recorded())
        entered += call.kind == engine::AudioCallKind::Play && call.id == "U2_EnterChapter";
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(Get<engine::Animator>("MenuCanvas/BlackScreen")->IsInState("Close"));
    ASSERT_TRUE(h.UntilScene("ChooseLevel", 1));
    h.RunFrames(2);
    EXPECT_EQ(Count("[SceneController] Load scene: ChooseLevel"), 1);
    EXPECT_EQ(Get<Amberlane::Controller::LevelItemController>("LevelItemController")->minDisplayLevelId, 16);
}

TEST_F(ChapterUITest, ThePanelOpensByItselfWhenASceneAskedForItAndOtherwiseWaitsForThePlayer) {
    Start();
    EXPECT_FALSE(PanelOpen());
    main->OpenChapterUI = true;
    ASSERT_TRUE(h.OpenScene("Menu"));
    h.RunFrames(2);
    EXPECT_TRUE(PanelOpen());
    EXPECT_FALSE(main->OpenChapterUI);
    EXPECT_TRUE(Clickable(1));
    ASSERT_TRUE(h.Key(engine::Key::Escape));  // nothing unlocks: the back key closes it
    h.RunFrames(2);
    EXPECT_FALSE(PanelOpen());
}

// A card set up without its button: the line says which, and nothing else breaks.
class ChapterCardAlone : public gametest::GameTest {};

TEST_F(ChapterCardAlone, ACardWithoutAButtonSaysSo) {
    engine::GameObject* card = engine::World::Instance().CreateObject("Chapter1");
    card->AddComponent<ChapterUI>();
    Frames(2);
    EXPECT_TRUE(EngineLog::Contains("[ChapterUI] Can't not get button. Chapter1"));
    EXPECT_TRUE(card->GetComponent<ChapterUI>()->isChapterOpened);
    card->GetComponent<ChapterUI>()->OnChapterButtonClick();  // no managers: still nothing breaks
}

}  // namespace
}  // namespace gallerytest
