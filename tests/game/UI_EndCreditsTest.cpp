// The end credits as the epilogue leaves them: the menu opens under a rolling wall of names,
// nothing can be tapped meanwhile, the epilogue's music fades, and the end hands the menu back.
#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_EndCredits.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Controller::MainController;
using engine::Audio;
using engine::AudioCallKind;

TEST(UI_EndCredits, TheRollWallsOffTheMenuFadesTheMusicAndHandsTheMenuBack) {
    harness::Harness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.UntilScene("Menu", 5));
    h.Wait(2.5f);
    // The epilogue was won: its music runs on and the menu is asked for the credits.
    MainController* main = MainController::instance();
    main->isEnd = true;
    Audio::PlayMusic("AmbienceSound1");
    Audio::Play(Amberlane::UI::UI_EndCredits::kMusic);
    Audio::ClearRecorded();
    Amberlane::Controller::SceneController::instance()->LoadScene("Menu", 0);
    ASSERT_TRUE(h.RunUntil([&] { return h.Find("EndCredits") != nullptr; }, 2));
    h.RunFrames(2);
    ASSERT_NE(h.Find("EndCreditWall"), nullptr);
    EXPECT_FALSE(h.ExpectMusic("Music_track_2"));

    // Taps land on the wall, not on the start screen.
    ASSERT_TRUE(h.Tap("SettingButton"));
    EXPECT_FALSE(Amberlane::UI::UIManager::Instance()->IsShowingUI());

    bool stopped = false;
    ASSERT_TRUE(h.RunUntil([&] {
        for (const auto& call : Audio::Recorded())
            stopped = stopped || (call.kind == AudioCallKind::Stop && call.id == Amberlane::UI::UI_EndCredits::kMusic &&
                                  call.fade > 0);
        return stopped;
    }, 40));
    EXPECT_NE(h.Find("EndCredits"), nullptr);  // the music fades before the roll ends
    EXPECT_TRUE(main->isEnd);

    ASSERT_TRUE(h.RunUntil([&] { return h.Find("EndCredits") == nullptr; }, 10));
    EXPECT_EQ(h.Find("EndCreditWall"), nullptr);
    EXPECT_FALSE(main->isEnd);
    EXPECT_TRUE(h.ExpectMusic("Music_track_2"));
    h.RunFrames(2);
    ASSERT_TRUE(h.Tap("SettingButton"));
    EXPECT_TRUE(Amberlane::UI::UIManager::Instance()->IsShowingUI());
}

}  // namespace
