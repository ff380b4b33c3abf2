// Leaving the game from the start screen, played on the real menu: the desktop's quit control
// and prompt, and the phone's exit hint on a build whose settings say "phone".
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/function/Android_BackButton_ExitGame.h"
#include "game/ui/PC_QuitGameUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_SocialMedia.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Function::Android_BackButton_ExitGame;
using Amberlane::UI::PC_QuitGameUI;
using Amberlane::UI::StartScreenSettings;
using Amberlane::UI::UIManager;
using engine::EngineLog;

constexpr const char* kPrompt = "StartScreenExtras/PC_QuitGameUI/Prompt";

// Every test boots its own harness and plays on the real Menu scene; the quit is read as a request
// flag, so the test process keeps running after it.
class QuitFixture : public testing::Test {
protected:
    // The override is static and would outlive the test that set it, so it is cleared after the
    // desktop tests as well as the phone ones.
    void TearDown() override { StartScreenSettings::ClearOverride(); }
    void BootToMenu() {
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        h.Wait(2.5f);  // past the first visit's intro
    }
    bool Quit() const { return engine::App::quitRequested(); }
    harness::Harness h;
};

using DesktopQuit = QuitFixture;

// The first Escape sets isQuitConfirm and shows the prompt; the second, arriving while the flag is
// set, requests the quit.
TEST_F(DesktopQuit, TheBackKeyAsksFirstAndASecondPressQuits) {
    BootToMenu();
    ASSERT_TRUE(h.ExpectActive("QuitButton"));
    PC_QuitGameUI* quit = PC_QuitGameUI::instance();
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_TRUE(quit->isQuitConfirm);
    EXPECT_TRUE(h.ExpectActive(kPrompt));
    EXPECT_FALSE(Quit());
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_TRUE(Quit());
    EXPECT_TRUE(h.ExpectLog("Quit Game"));
}

// Cancelling has two stages: isQuitConfirm drops with the tap, while the prompt object stays
// active until it has faded.
TEST_F(DesktopQuit, StayingCancelsThePromptAndTheQuitButtonAsksAgain) {
    BootToMenu();
    ASSERT_TRUE(h.Tap("QuitButton"));
    h.Wait(0.4f);
    ASSERT_TRUE(h.ExpectActive(kPrompt));
    ASSERT_TRUE(h.Tap("Stay"));
    EXPECT_FALSE(PC_QuitGameUI::instance()->isQuitConfirm);
    // The prompt is still active 0.3 s after Stay and inactive at 0.7 s, so the end of the fade
    // must fall between the two.
    h.Wait(0.3f);
    EXPECT_TRUE(h.ExpectActive(kPrompt));  // fading out
    h.Wait(0.4f);
    EXPECT_TRUE(h.ExpectActive(kPrompt, false));
    // A press beside the card cancels too; the card itself does not.
    ASSERT_TRUE(h.Tap("QuitButton"));
    h.Wait(0.4f);
    // A tap on the question text lands on the card and must leave the confirmation pending; the
    // tap in the world after it lands beside the card and cancels.
    ASSERT_TRUE(h.Tap("StartScreenExtras/PC_QuitGameUI/Prompt/Window/Question"));
    EXPECT_TRUE(PC_QuitGameUI::instance()->isQuitConfirm);
    ASSERT_TRUE(h.TapWorld({-7.f, 3.f}));
    EXPECT_FALSE(PC_QuitGameUI::instance()->isQuitConfirm);
    EXPECT_FALSE(Quit());
    ASSERT_TRUE(h.Tap("QuitButton"));
    h.Wait(0.4f);
    ASSERT_TRUE(h.Tap("Leave"));
    EXPECT_TRUE(Quit());
}

// One key press has one taker: with the settings panel open Escape closes that, and it takes a
// second press to reach the quit prompt.
TEST_F(DesktopQuit, WithAPanelOpenTheBackKeyClosesItAndAsksNothing) {
    BootToMenu();
    ASSERT_TRUE(h.Tap("SettingButton"));
    ASSERT_TRUE(UIManager::Instance()->IsShowingUI());
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_FALSE(UIManager::Instance()->IsShowingUI());
    EXPECT_FALSE(PC_QuitGameUI::instance()->isQuitConfirm);
    EXPECT_TRUE(h.ExpectActive(kPrompt, false));
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_TRUE(PC_QuitGameUI::instance()->isQuitConfirm);
    EXPECT_EQ(EngineLog::CountContaining("No PC_QuitGameUI"), 0);
}

// The phone counterpart of the desktop flow, in which a fading hint takes the place of the prompt.
class PhoneQuit : public QuitFixture {
protected:
    void SetUp() override {
        // The platform has to be overridden before the boot, so that the menu comes up as a
        // phone's.
        StartScreenSettings::Override(R"({ "platform": "phone" })");
        BootToMenu();
        exitHint = Android_BackButton_ExitGame::instance();
        ASSERT_NE(exitHint, nullptr);
    }
    float HintAlpha() const { return exitHint->txtExitGame->color.a; }
    Android_BackButton_ExitGame* exitHint = nullptr;
};

TEST_F(PhoneQuit, TheQuitControlIsHiddenAndTheHintRestsInvisible) {
    EXPECT_TRUE(h.ExpectActive("StartScreenExtras/PC_QuitGameUI/QuitButton", false));
    EXPECT_FLOAT_EQ(HintAlpha(), 0);
    EXPECT_FLOAT_EQ(exitHint->imaExitGame->color.a, 0);
    EXPECT_FALSE(exitHint->fading);
}

// At 1.5 s the hint is partly faded but still running, and a press in that time counts as the
// second one.
TEST_F(PhoneQuit, BackTwiceWithinTheHintQuits) {
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_TRUE(exitHint->fading);
    EXPECT_FLOAT_EQ(HintAlpha(), 1);
    EXPECT_FALSE(exitHint->txtExitGame->text.empty());
    h.Wait(1.5f);
    EXPECT_GT(HintAlpha(), 0);
    EXPECT_LT(HintAlpha(), 1);
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_TRUE(Quit());
    EXPECT_TRUE(h.ExpectLog("[BackButton] Exit Game"));
}

// By 2.2 s the fade has ended, so the next press is a first press again: it restarts the hint at
// full alpha and requests no quit.
TEST_F(PhoneQuit, BackTwiceFurtherApartShowsTheHintTwice) {
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    h.Wait(2.2f);
    EXPECT_FALSE(exitHint->fading);
    EXPECT_FLOAT_EQ(HintAlpha(), 0);
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_TRUE(exitHint->fading);
    EXPECT_FLOAT_EQ(HintAlpha(), 1);
    EXPECT_FALSE(Quit());
    EXPECT_EQ(EngineLog::CountContaining("[BackButton] Exit Game"), 0);
}

// The press that closes the panel must not start the hint as well, or one further press would quit
// the game.
TEST_F(PhoneQuit, APanelTakesTheBackKeyBeforeTheHint) {
    ASSERT_TRUE(h.Tap("SettingButton"));
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_FALSE(UIManager::Instance()->IsShowingUI());
    EXPECT_FALSE(exitHint->fading);
    EXPECT_FLOAT_EQ(HintAlpha(), 0);
}

}  // namespace
