// The player hears when progress cannot be written, once a run, and again when it can.
#include <gtest/gtest.h>

#include "WriteCuts.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/controller/LanguageManager.h"
#include "game/controller/SaveController.h"
#include "game/controller/SaveManager.h"
#include "game/ui/MessageUI.h"
#include "game/ui/UI_SaveNotice.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Controller::LanguageManager;
using Amberlane::Controller::SaveController;
using Amberlane::Controller::SaveOption;
using Amberlane::UI::MessageUI;
using Amberlane::UI::UI_SaveNotice;

// Runs the whole game up to the menu through the harness, because the notice depends on frames
// passing and on a message box that lives in the scene.
class SaveNoticeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        h.RunFrames(2);
        // Fetched only after the menu is up; the pointer is borrowed and the tests never delete
        // it.
        box = MessageUI::Instance();
        ASSERT_NE(box, nullptr);
    }
    // Gives an empty string when the box is hidden or its text cannot be found, so the tests read
    // an empty result as no message.
    std::string Shown() const {
        engine::GameObject* o = h.Find("MessageUI/MessageWindow/Content");
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return box->IsShowing && text ? text->text : std::string();
    }
    void Close() {
        h.Wait(0.4f);  // the fade in, before the button takes input
        ASSERT_TRUE(h.Tap("MessageUI/MessageWindow/CloseButton"));
        // Time for the box to go away; IsShowing is checked only after it.
        h.Wait(0.4f);
        ASSERT_FALSE(box->IsShowing);
    }
    // Reads the file and not the preferences in memory, which already hold a pass that could not
    // be written.
    engine::StoredValues OnDisk() const { return gametest::StoredOnDisk(h.dataDir() + "/prefs.json"); }

    harness::Harness h;
    MessageUI* box = nullptr;
};

TEST_F(SaveNoticeTest, AFullDiskIsToldOnceAndTheProgressIsWrittenAndToldWhenSpaceReturns) {
    const std::string failed = LanguageManager::GetTranslation(UI_SaveNotice::K_FAILED_TEXT);
    const std::string again = LanguageManager::GetTranslation(UI_SaveNotice::K_AGAIN_TEXT);
    // An empty translation would equal what Shown gives for a hidden box, and the later
    // comparisons would pass with no message on screen.
    ASSERT_FALSE(failed.empty());
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(Shown(), "");
    {
        const gametest::WriteCutter full{0};
        SaveController::instance().SaveData(3, true, SaveOption::passState);
        h.RunFrames(2);
        EXPECT_EQ(Shown(), failed);
        Close();
        SaveController::instance().SaveData(4, true, SaveOption::passState);
        h.Wait(4);  // a retry fails too: nothing more is said
        EXPECT_EQ(Shown(), "");
        // 0 is the stored form of passed, so any other value means the pass has not reached the
        // disk yet.
        EXPECT_NE(OnDisk().at("PassState3"), engine::StoredValue(0));
    }
    // Space again: the next retry writes what was kept and says so, without another change.
    EXPECT_TRUE(h.RunUntil([&] { return Shown() == again; }, 4));
    EXPECT_EQ(OnDisk().at("PassState3"), engine::StoredValue(0));
    // Level 4 was passed while the first notice had already been closed; it was kept and written
    // by the same recovery, although no message announced its failure.
    EXPECT_EQ(OnDisk().at("PassState4"), engine::StoredValue(0));
    Close();

    // Once a run: a later failure writes its log lines but shows nothing.
    {
        // The same kind of failure as at the start of the test, now after one full round of failed
        // and written again, so silence is the expected answer.
        const gametest::WriteCutter full{0};
        SaveController::instance().SaveData(5, true, SaveOption::passState);
        h.RunFrames(2);
        EXPECT_EQ(Shown(), "");
    }
}

TEST_F(SaveNoticeTest, ASaveFileThatCannotBeWrittenIsToldToo) {
    {
        const gametest::WriteCutter full{0};
        // This goes to the separate save file and not to the preferences, and the player is given
        // the same two messages for it.
        Amberlane::Controller::SaveManager::Save("Achievement_IsComplete_A", true);
        h.RunFrames(2);
        EXPECT_EQ(Shown(), LanguageManager::GetTranslation(UI_SaveNotice::K_FAILED_TEXT));
    }
    // Here a second Save supplies the successful write, and the message that saving works again
    // follows within two frames.
    Amberlane::Controller::SaveManager::Save("Achievement_IsComplete_A", true);
    h.RunFrames(2);
    EXPECT_EQ(Shown(), LanguageManager::GetTranslation(UI_SaveNotice::K_AGAIN_TEXT));
}

}  // namespace
