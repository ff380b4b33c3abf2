/*
 * Drives the panel manager and the message box with hand-built objects instead of the game's
 * scenes. ShowUI lists a panel if the panel agrees to show; HideUI and the back key ask it to
 * hide, and the change to the list lands at the end of the frame. Tests therefore run a frame
 * between a hide and the check of its result. The fake panels count their calls and can refuse
 * them, which tells a panel that was closed from one that was merely dropped from the list. The
 * message box stands outside that list but holds back the back key while it shows.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageUI.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIManager.h"

namespace {

using Amberlane::UI::MessageUI;
using Amberlane::UI::UIBehaviour;
using Amberlane::UI::UIManager;
using engine::EngineLog;

// A panel whose answers the test chooses. The counters rise before the answer is given, so a
// refused call is counted too.
struct TestPanel : UIBehaviour {
    bool acceptShow = true;
    bool acceptHide = true;
    int shows = 0, hides = 0;
    bool Show() override { return ++shows, acceptShow; }
    bool Hide() override { return ++hides, acceptHide; }
};

// Sees what the rest of a frame sees after the manager's Update.
struct LateProbe : engine::Component {
    // LateUpdate runs after the manager's Update in the same frame, so this holds the state in
    // between the key being read and the hide landing.
    bool sawPanel = false;
    void LateUpdate() override { sawPanel = UIManager::Instance()->IsShowingUI(); }
};

class PanelStackTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto& world = engine::World::Instance();
        manager = world.CreateObject("UIManager")->AddComponent<UIManager>();
        probe = world.CreateObject("Probe")->AddComponent<LateProbe>();
        first = world.CreateObject("First")->AddComponent<TestPanel>();
        second = world.CreateObject("Second")->AddComponent<TestPanel>();
        // One frame lets the new components start before a test uses them.
        Frames(1);
    }
    // Press and release get a frame each. Without the release, a second BackKey in the same test
    // would not be a fresh press.
    void BackKey() {
        engine::InputEvent down;
        down.kind = engine::InputEvent::Kind::KeyDown;
        down.key = engine::Key::Escape;
        engine::Input::Push(down);
        Frames(1);
        engine::InputEvent up = down;
        up.kind = engine::InputEvent::Kind::KeyUp;
        engine::Input::Push(up);
        Frames(1);
    }
    // Builds the smallest hierarchy the box needs. The window starts inactive, and the fields are
    // all filled before the frame runs, so the box finds them on its first one.
    MessageUI& MakeMessageBox() {
        auto& world = engine::World::Instance();
        auto* root = world.CreateObject("MessageUI");
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* window = world.CreateObject("Window", &root->transform());
        auto* title = world.CreateObject("Title", &window->transform())->AddComponent<engine::Text>();
        auto* content = world.CreateObject("Content", &window->transform())->AddComponent<engine::Text>();
        auto* close = world.CreateObject("Close", &window->transform())->AddComponent<engine::Button>();
        window->SetActive(false);
        auto* box = root->AddComponent<MessageUI>();
        box->canvasGroup = group;
        box->messageWindow = window;
        box->txtTitle = title;
        box->txtContent = content;
        box->btnClose = close;
        Frames(1);
        return *box;
    }

    UIManager* manager = nullptr;
    LateProbe* probe = nullptr;
    TestPanel* first = nullptr;
    TestPanel* second = nullptr;
};

TEST_F(PanelStackTest, APanelThatRefusesToShowIsNotEntered) {
    first->acceptShow = false;
    manager->ShowUI(*first);
    EXPECT_EQ(first->shows, 1);
    EXPECT_FALSE(manager->IsShowingUI());
}

// The key is pushed by hand because BackKey runs two frames, and the probe has to be read after
// the first.
TEST_F(PanelStackTest, BackKeyHideLandsAtTheEndOfItsFrame) {
    manager->ShowUI(*first);
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::KeyDown;
    down.key = engine::Key::Escape;
    engine::Input::Push(down);
    Frames(1);
    EXPECT_TRUE(probe->sawPanel);  // later in the key's own frame the panel was still open
    EXPECT_FALSE(manager->IsShowingUI());
    EXPECT_EQ(first->hides, 1);
}

// The two requests fall in one frame: the panel is still listed after both, is hidden once, and
// the surplus request accounts for the single warning.
TEST_F(PanelStackTest, TwoHidesOfOnePanelInOneFrameHideOnceAndWarnOnce) {
    manager->ShowUI(*first);
    manager->HideUI(*first);
    manager->HideUI(*first);
    EXPECT_TRUE(manager->IsShowingUI());
    Frames(1);
    EXPECT_FALSE(manager->IsShowingUI());
    EXPECT_EQ(first->hides, 1);
    EXPECT_EQ(EngineLog::CountContaining("[UIManager] UI to hide is null."), 1);
    manager->HideUI(*first);  // nothing open: ignored without a word
    Frames(1);
    // The count covers the whole test, so a total that stays at 1 means the last call logged
    // nothing.
    EXPECT_EQ(EngineLog::CountContaining("[UIManager] UI to hide is null."), 1);
}

TEST_F(PanelStackTest, BackKeyClosesTheNewestPanelFirst) {
    manager->ShowUI(*first);
    manager->ShowUI(*second);
    BackKey();
    EXPECT_EQ(second->hides, 1);
    EXPECT_EQ(first->hides, 0);
    ASSERT_EQ(manager->UiList().size(), 1u);
    BackKey();
    EXPECT_EQ(first->hides, 1);
    EXPECT_FALSE(manager->IsShowingUI());
}

// A refusal leaves the panel listed, and the request does not linger; hides ends at 2, one refused
// call and one accepted.
TEST_F(PanelStackTest, APanelThatRefusesToHideStaysAndTheNextKeyTriesAgain) {
    manager->ShowUI(*first);
    first->acceptHide = false;
    BackKey();
    EXPECT_TRUE(manager->IsShowingUI());
    first->acceptHide = true;
    BackKey();
    EXPECT_FALSE(manager->IsShowingUI());
    EXPECT_EQ(first->hides, 2);
}

// Unlike a hide, this removal takes effect at once: no frame runs between disabling the object and
// reading the list.
TEST_F(PanelStackTest, DisablingAnOpenPanelRemovesItWithoutClosingIt) {
    manager->ShowUI(*first);
    manager->ShowUI(*second);
    first->gameObject().SetActive(false);
    ASSERT_EQ(manager->UiList().size(), 1u);
    EXPECT_EQ(manager->UiList().front(), second);
    EXPECT_EQ(first->hides, 0);
}

// Hide is not called on either panel, so a refusal could not hold the list back.
TEST_F(PanelStackTest, ClearUIForgetsEveryPanelWithoutClosingThem) {
    manager->ShowUI(*first);
    manager->ShowUI(*second);
    manager->ClearUI();
    EXPECT_FALSE(manager->IsShowingUI());
    EXPECT_EQ(first->hides + second->hides, 0);
}

TEST_F(PanelStackTest, BackKeyDoesNothingWhileTheMessageBoxShows) {
    MessageUI& box = MakeMessageBox();
    manager->ShowUI(*first);
    box.ShowMessage("", "Saved");
    BackKey();
    EXPECT_TRUE(box.IsShowing);
    EXPECT_TRUE(manager->IsShowingUI());
    EXPECT_EQ(first->hides, 0);
}

// A second message while the box is up replaces the text but adds its callback to the first one's,
// so a single close has to answer both.
TEST_F(PanelStackTest, MessageBoxFadesInBeforeItTakesInputAndRunsEveryCallbackOnce) {
    MessageUI& box = MakeMessageBox();
    std::vector<int> order;
    box.ShowMessage("Title", "First", [&] { order.push_back(1); });
    box.ShowMessage("Title", "Second", [&] { order.push_back(2); });
    EXPECT_TRUE(box.IsShowing);
    EXPECT_TRUE(box.messageWindow->activeSelf());
    EXPECT_EQ(box.txtContent->text, "Second");
    // Input stays off during the fade-in, so a tap cannot close a message that is barely visible.
    EXPECT_FALSE(box.canvasGroup->interactable);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(box.canvasGroup->alpha, 1.f);
    EXPECT_TRUE(box.canvasGroup->interactable);
    EXPECT_TRUE(box.canvasGroup->blocksRaycasts);

    box.btnClose->onClick.Invoke();
    // The callbacks run inside the click, in the order they were given, and input goes off at once
    // while the alpha still has its fade to run.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(box.IsShowing);
    EXPECT_FALSE(box.canvasGroup->interactable);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(box.canvasGroup->alpha, 0.f);
    EXPECT_TRUE(box.messageWindow->activeSelf());  // the window stays; the group hides it

    // Reopening without a new message shows whether the list was emptied: a callback kept from
    // before would bring the size above 2.
    box.Show();
    box.btnClose->onClick.Invoke();  // the callbacks went with the last close
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
