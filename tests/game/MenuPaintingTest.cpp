// The start screen's paintings, tapped as a player would: the chapter painting opens the
// chapter panel once the intro is over, and the start painting opens the prologue until it
// has been cleared and the panel afterwards. Until the prologue has been opened, the start
// painting is pointed out.
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/StartSceneController.h"
#include "game/menu/MenuPainting.h"
#include "game/ui/UIManager.h"

namespace gallerytest {
namespace {

using Amberlane::Controller::DeveloperManager;
using Amberlane::UI::UIManager;

class MenuPaintingTest : public GalleryTest {
protected:
    void TearDown() override { DeveloperManager::SetOpenLevel(false); }
    size_t Panels() const { return UIManager::Instance()->UiList().size(); }
};

TEST_F(MenuPaintingTest, ATapOnAButtonDrawnOverAPaintingIsTheButtonsOnly) {
    Start({.prologueCleared = false});
    h.Wait(2.1f);
    // A button over the start painting: it takes the tap, and the painting lets it go.
    engine::GameObject* canvas = engine::World::Instance().CreateObject("Overlay");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 48;
    engine::GameObject* cover = engine::World::Instance().CreateObject("Cover", &canvas->transform());
    auto* rect = cover->AddComponent<engine::RectTransform>();
    const engine::Vec3 at = h.Find("StartPainting")->transform().position();
    rect->anchoredPosition = {at.x * 100, at.y * 100};  // 100 reference pixels a world unit
    rect->sizeDelta = {200, 200};
    cover->AddComponent<engine::Image>();
    int clicks = 0;
    cover->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(h.Tap("Overlay/Cover"));
    h.Wait(1.6f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(h.ExpectLog("[SceneController] Load scene: 0_1"));
}

TEST_F(MenuPaintingTest, TheChapterPaintingOpensThePanelOnceTheIntroIsOverAndOnlyOnce) {
    Start();
    ASSERT_TRUE(Amberlane::Controller::StartSceneController::instance()->IsStarting);
    ASSERT_TRUE(h.Tap("ChapterPainting"));
    EXPECT_EQ(Panels(), 0u);
    h.Wait(2.0f);
    ASSERT_TRUE(h.Tap("ChapterPainting"));
    EXPECT_EQ(Panels(), 1u);
    EXPECT_TRUE(h.ExpectSound("S1_Click"));
    Get<Amberlane::Menu::MenuPainting>("ChapterPainting")->OnClick();  // the panel covers it now
    EXPECT_EQ(Panels(), 1u);
    h.Wait(0.5f);
    EXPECT_TRUE(Get<engine::Animator>("ChapterSelectionUI")->GetBool("IsOpen"));
}

TEST_F(MenuPaintingTest, BeforeThePrologueIsClearedTheStartPaintingClosesTheOverlayAndOpensItASecondLater) {
    Start({.prologueCleared = false});
    h.Wait(0.8f);  // no intro wait for this one, only the black overlay's 0.75 s
    ASSERT_TRUE(h.Tap("StartPainting"));
    h.RunFrames(2);
    EXPECT_TRUE(Get<engine::Animator>("MenuCanvas/BlackScreen")->IsInState("Close"));
    EXPECT_EQ(Panels(), 0u);
    ASSERT_TRUE(h.Tap("StartPainting"));  // a second tap adds nothing
    h.Wait(1.3f);  // one second, then the usual half-second load
    EXPECT_FALSE(h.ExpectLog("[SceneController] Load scene: 0_1"));
    h.Wait(0.3f);
    EXPECT_EQ(engine::EngineLog::CountContaining("[SceneController] Load scene: 0_1"), 1);
}

TEST_F(MenuPaintingTest, OnceThePrologueIsClearedOrUnderTheOpenLevelSwitchTheStartPaintingOpensThePanel) {
    for (const bool cleared : {true, false}) {
        SCOPED_TRACE(cleared);
        harness::Harness run;
        harness::HarnessOptions o = OptionsFor({.prologueCleared = cleared});
        DeveloperManager::SetOpenLevel(!cleared);
        ASSERT_TRUE(run.Boot(o));
        ASSERT_TRUE(run.UntilScene("Menu", 5));
        run.Wait(0.8f);
        ASSERT_TRUE(run.Tap("StartPainting"));
        EXPECT_EQ(UIManager::Instance()->UiList().size(), 1u);
        run.Wait(1.6f);
        EXPECT_TRUE(run.ExpectScene("Menu"));
        DeveloperManager::SetOpenLevel(false);
    }
}

TEST_F(MenuPaintingTest, TheStartPaintingIsPointedOutUntilThePrologueHasBeenOpened) {
    Start({.prologueCleared = false});
    EXPECT_TRUE(h.ExpectActive("StartCue"));
    EXPECT_EQ(Get<engine::Text>("MenuPaintings/StartCue/TextCanvas/Text")->text, "Tap the door to begin");
    h.Wait(0.8f);
    ASSERT_TRUE(h.Tap("StartPainting"));
    ASSERT_TRUE(h.UntilScene("0_1", 3));
    h.RunFrames(2);
    // Left before its first stage is over, the prologue is not cleared but it has been found.
    EXPECT_TRUE(h.ExpectPref("isPrologueStarted", 1));
    EXPECT_TRUE(h.ExpectPref("isFirstStartGame", 1));
    ASSERT_TRUE(h.OpenScene("Menu"));
    h.RunFrames(2);
    EXPECT_TRUE(h.ExpectActive("StartCue", false));
    EXPECT_TRUE(h.ExpectActive("StartPainting"));
}

TEST_F(MenuPaintingTest, APlayerPastThePrologueIsNotPointedAtIt) {
    Start({.prologueCleared = true});
    EXPECT_TRUE(h.ExpectActive("StartCue", false));
}

}  // namespace
}  // namespace gallerytest
