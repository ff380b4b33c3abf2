// The developer panel as its makers use it on the start screen: the passcode, the four
// switches and what they change, the jump to the prologue and the wipe of the preferences.
#include <gtest/gtest.h>

#include "UI_DeveloperFixture.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"

namespace {

using Amberlane::Controller::DeveloperManager;
using Amberlane::Controller::MainController;
using Amberlane::Controller::SaveController;
using Amberlane::Controller::SaveOption;
using engine::LogConsole;

class UI_DeveloperTest : public gametest::DeveloperPlayTest {
protected:
    // Gives what the field draws, which differs from its text while a password is masked. Without
    // a field it returns a marker string, so the comparison fails readably instead of following a
    // null pointer.
    std::string FieldShows() const {
        engine::InputField* field = Field();
        return field ? field->DisplayText() : "<no field>";
    }
    static bool Has(const std::string& key) { return engine::Preferences::Instance().HasKey(key); }
};

TEST_F(UI_DeveloperTest, AWrongPasscodeShowsErrorAndTheRightOneOpensTheOptions) {
    ASSERT_TRUE(BootToMenu());
    EnterSequence();
    h.Tap("DeveloperButton");
    ASSERT_TRUE(h.ExpectActive("DeveloperWindow"));
    EXPECT_TRUE(h.ExpectActive("PasscodePrompt"));
    EXPECT_FALSE(h.Find("Options"));

    h.Tap("PasscodeField");
    Type("guess");
    EXPECT_EQ(FieldShows(), "*****");  // typed as a password
    h.Tap("PasscodeEnterButton");
    // The message is written into the field's own text, so the masking must be lifted for it;
    // otherwise the next check would see stars.
    EXPECT_EQ(Field()->text, "<color=red>Error</color>");
    EXPECT_EQ(FieldShows(), "<color=red>Error</color>");
    EXPECT_FALSE(h.Find("Options"));
    EXPECT_FALSE(Panel()->isPasscode);

    // A near miss fares no better.
    h.Tap("PasscodeField");
    // If the error markup stayed in the field, the next entry would be added to it and even the
    // right passcode would be refused.
    h.RunFrames(1);
    EXPECT_EQ(Field()->text, "");  // typing again starts from an empty field
    Type(std::string(kPasscode) + "!");
    h.Tap("PasscodeEnterButton");
    EXPECT_EQ(Field()->text, "<color=red>Error</color>");

    h.Tap("PasscodeField");
    Type(kPasscode);
    h.Tap("PasscodeEnterButton");
    h.RunFrames(1);
    EXPECT_TRUE(Panel()->isPasscode);
    EXPECT_FALSE(h.Find("PasscodePrompt"));
    EXPECT_TRUE(h.ExpectActive("Options"));
    EXPECT_FALSE(engine::EngineLog::Contains(kPasscode));

    // Closed and opened again, this panel doesn't ask twice.
    h.Tap("DeveloperCloseButton");
    EXPECT_TRUE(h.ExpectActive("DeveloperWindow", false));
    // The panel's flag and the window's active state are checked apart, since both have to follow
    // the button.
    EXPECT_FALSE(Panel()->isOpen);
    h.Tap("DeveloperButton");
    EXPECT_TRUE(Panel()->isOpen);
    EXPECT_TRUE(h.ExpectActive("Options"));
}

TEST_F(UI_DeveloperTest, TheSwitchesRelaxTheRulesAndTurningThemOffRestoresThemAtOnce) {
    ASSERT_TRUE(BootToMenu());
    Unlock();
    ASSERT_TRUE(h.ExpectActive("Options"));
    MainController* main = MainController::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Chapter(), 1);
    // The starting point for the checks below: chapter 1 and no switch on, so each later change
    // can be put down to the toggle tapped just before it.
    EXPECT_FALSE(DeveloperManager::IsEnable());

    h.Key(engine::Key::F10);  // nothing while every switch is off
    EXPECT_FALSE(LogConsole::Instance().visible());

    h.Tap("OpenLevelToggle");
    EXPECT_TRUE(DeveloperManager::IsOpenLevel());
    EXPECT_TRUE(DeveloperManager::IsEnable());  // every painting may be started
    h.Key(engine::Key::F10);
    EXPECT_TRUE(LogConsole::Instance().visible());
    // Hidden again on purpose, so that when the console is visible after LoggerToggle, the switch
    // itself must have opened it.
    h.Key(engine::Key::F10);
    EXPECT_FALSE(LogConsole::Instance().visible());

    h.Tap("DeveloperModeToggle");
    EXPECT_TRUE(DeveloperManager::IsDeveloperMode());
    EXPECT_EQ(main->Chapter(), 4);  // every chapter counts as reached

    h.Tap("LoggerToggle");
    EXPECT_TRUE(DeveloperManager::IsLogger());
    EXPECT_TRUE(LogConsole::Instance().logButtonEnabled());
    EXPECT_TRUE(LogConsole::Instance().visible());

    h.Tap("CloseCanvasToggle");
    EXPECT_TRUE(DeveloperManager::isCloseCanvas());
    EXPECT_FALSE(h.Find("Options") == nullptr);  // recorded only: the panel stays as it was

    // Each toggle was tapped once above, so a second tap turns it off. A toggle added to this list
    // but not tapped above would be turned on instead.
    for (const char* toggle : {"OpenLevelToggle", "DeveloperModeToggle", "LoggerToggle", "CloseCanvasToggle"})
        h.Tap(toggle);
    EXPECT_FALSE(DeveloperManager::IsEnable());
    EXPECT_FALSE(DeveloperManager::isCloseCanvas());
    // Back from 4 to 1 on the same controller with no scene load in between, so the switch must
    // not have raised the real progress.
    EXPECT_EQ(main->Chapter(), 1);
    EXPECT_FALSE(LogConsole::Instance().logButtonEnabled());
    // Switching the logger off is checked to remove the log button, not to close the console. Were
    // the console still open, a working F10 would close it and the last check would pass for the
    // wrong reason; starting hidden, a working F10 would show it and fail.
    LogConsole::Instance().Hide();
    h.Key(engine::Key::F10);
    EXPECT_FALSE(LogConsole::Instance().visible());
    // Nothing of it was stored.
    for (const auto& key : {"IsDeveloperMode", "IsOpenLevel", "IsLogger", "isCloseCanvas"}) EXPECT_FALSE(Has(key));
}

TEST_F(UI_DeveloperTest, TheTogglesShowTheSwitchesAsTheRunHasThem) {
    DeveloperManager::SetOpenLevel(true);  // left on by an earlier visit of the panel
    ASSERT_TRUE(BootToMenu());
    Unlock();
    // Follows the result of Find without a check, so the options have to be on screen, which
    // Unlock sees to.
    auto isOn = [&](const char* name) { return h.Find(name)->GetComponent<engine::Toggle>()->isOn; };
    // One switch on and three off: a panel that cleared the switches when it opened, or drew all
    // its toggles alike, would fail one of these four checks.
    EXPECT_TRUE(isOn("OpenLevelToggle"));
    EXPECT_FALSE(isOn("DeveloperModeToggle"));
    EXPECT_FALSE(isOn("LoggerToggle"));
    EXPECT_FALSE(isOn("CloseCanvasToggle"));
}

TEST_F(UI_DeveloperTest, DeleteAllDataWipesThePreferencesAndLeavesTheSaveFile) {
    harness::HarnessOptions options;
    options.prefs = {{"MusicVolume", 0.25f}, {"SFXVolume", 0.5f}, {"MusicSliderValue", 0.25f},
                     {"gallery.language", std::string("fr")}};
    // Goes to the save file and not to the preferences, so it has to outlive the wipe that removes
    // the values above.
    options.saves = {{"is_discord-banner-clicked", true}};
    ASSERT_TRUE(BootToMenu(options));
    SaveController::instance().SaveData(1, true, SaveOption::passState);
    // Confirms that the state is set beforehand; otherwise finding it false after the wipe would
    // prove nothing.
    ASSERT_TRUE(SaveController::instance().GetPassState(1));
    ASSERT_TRUE(Has("MusicVolume"));
    ASSERT_TRUE(Has("gallery.language"));
    const std::string saveFile = engine::ReadFile(Amberlane::Controller::SaveManager::DefaultSettings().ResolvedPath()).content;
    // Shows that the file was really read and holds an achievement entry. Without this, two failed
    // reads would both give empty text and the comparison after the wipe would pass.
    ASSERT_NE(saveFile.find("Achievement_IsComplete_Origin"), std::string::npos);

    Unlock();
    h.Tap("DeleteAllDataButton");
    EXPECT_TRUE(h.ExpectLog("[SaveManager] Delete data."));
    // Progress entries and the audio and language settings given above share one store, and the
    // wipe must take all of them.
    for (const char* key : {"DataCount", "ID0", "PassState0", "SpotlightState1", "levelSchedule", "isFirstStartGame",
                            "MusicVolume", "SFXVolume", "MusicSliderValue", "gallery.language"})
        EXPECT_FALSE(Has(key)) << key;
    // This was true before the wipe, so it fails if the controller goes on answering from values
    // it keeps in memory.
    EXPECT_FALSE(SaveController::instance().GetPassState(1));
    // On disk too, and the save file is untouched.
    engine::Preferences::Instance().Flush();
    // Has asks the running store only. The file is read after the flush, as before it the old
    // values might still be there.
    const std::string prefsOnDisk = engine::ReadFile(h.dataDir() + "/prefs.json").content;
    EXPECT_EQ(prefsOnDisk.find("MusicVolume"), std::string::npos);
    EXPECT_EQ(engine::ReadFile(Amberlane::Controller::SaveManager::DefaultSettings().ResolvedPath()).content, saveFile);
    EXPECT_TRUE(h.ExpectSave("is_discord-banner-clicked", true));
}

TEST_F(UI_DeveloperTest, LoadLevel0ClosesTheOverlayAndAsksForThePrologueASecondLater) {
    ASSERT_TRUE(BootToMenu());
    Unlock();
    h.Tap("LoadLevel0Button");
    EXPECT_FALSE(Panel()->isOpen);
    EXPECT_TRUE(h.ExpectActive("DeveloperWindow", false));
    h.RunFrames(2);
    EXPECT_TRUE(h.Find("BlackScreen")->GetComponent<engine::Animator>()->IsInState("Close"));
    // Either line counts as the request. Which one appears depends on whether a scene of that name
    // is found, and this test is about the timing alone.
    auto asked = [] {
        return engine::EngineLog::Contains("[SceneController] Load scene: 0_1") ||
               engine::EngineLog::Contains("[SceneController] No scene named \"0_1\"");
    };
    // Together with the two frames above this stays just short of the timer's one second, so a
    // request made at once or too early is caught. RunUntil then allows up to another second,
    // about 1.9 in all, which leaves room for the expected 1 + 0.5 = 1.5 seconds.
    h.Wait(0.9f);
    EXPECT_FALSE(asked());
    EXPECT_TRUE(h.RunUntil(asked, 1.0f));  // the timer's second and the scene controller's half
}

}  // namespace
