// The comic between chapters on the real "Comic" scene: which comic shows, its music and
// sound, the black screen lifting, the continue button, and the way onward.
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/comic/ComicSceneState.h"

namespace gallerytest {
namespace {

using Amberlane::Comic::ComicSceneState;
using engine::AudioCallKind;

struct ComicCase {
    int comic;
    bool unlockPending;
    int currentLevelId;  // as the pass panel's continue left it
    const char* sound;   // beside the music; "" for none
    const char* next;
};

class ComicSceneStateTest : public GalleryTest, public testing::WithParamInterface<ComicCase> {
protected:
    void OpenComic(int comic, int levelId) {
        main->PlayComicChapter = comic;
        main->isPlayComic = true;
        main->currentLevelId = levelId;
        engine::Audio::ClearRecorded();
        Amberlane::Controller::SceneController::instance()->LoadScene("Comic");
        ASSERT_TRUE(h.UntilScene("Comic", 2));
        h.RunFrames(1);
    }
    float BlackAlpha() const { return Get<engine::Image>("ComicCanvas/BlackScreen")->color.a; }
    static int Calls(AudioCallKind kind, const std::string& id) {
        int n = 0;
        for (const auto& call : engine::Audio::Recorded()) n += call.kind == kind && call.id == id;
        return n;
    }
    engine::GameObject* Find(const std::string& path) const {
        return engine::World::Instance().FindIncludingInactive(path);
    }
};

TEST_P(ComicSceneStateTest, TheComicFadesInWaitsForContinueAndLeadsOn) {
    const ComicCase& c = GetParam();
    Start({.unlockPending = c.unlockPending});
    OpenComic(c.comic, c.currentLevelId);

    EXPECT_FALSE(main->isPlayComic);
    EXPECT_EQ(Get<ComicSceneState>("ComicSceneState")->currentComic, c.comic);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Find("Page/Comic" + std::to_string(n))->activeSelf(), n == c.comic) << n;
    EXPECT_TRUE(h.ExpectMusic("AmbienceSound1"));
    if (*c.sound) { EXPECT_EQ(Calls(AudioCallKind::Play, c.sound), 1); }

    // Dark for a second, then the black lifts over 1.5 s; the button comes at 3 s.
    h.Wait(0.9f);
    EXPECT_FLOAT_EQ(BlackAlpha(), 1.f);
    h.Wait(0.9f);
    EXPECT_GT(BlackAlpha(), 0.1f);
    EXPECT_LT(BlackAlpha(), 0.9f);
    h.Wait(0.8f);
    EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);
    const std::string panel = "Page/Comic" + std::to_string(c.comic) + "/Panel1";
    EXPECT_GT(Find(panel)->GetComponent<engine::SpriteRenderer>()->color.a, 0.9f);
    EXPECT_FALSE(Find("ComicCanvas/ContinueButton")->activeSelf());
    h.Wait(0.5f);
    ASSERT_TRUE(Find("ComicCanvas/ContinueButton")->activeSelf());

    h.Wait(0.7f);
    const std::string loadLine = std::string("[SceneController] Load scene: ") + c.next;
    const int loadsBefore = engine::EngineLog::CountContaining(loadLine);
    ASSERT_TRUE(h.Tap("ContinueButton"));
    if (*c.sound) { EXPECT_EQ(Calls(AudioCallKind::Stop, c.sound), 1); }
    EXPECT_FALSE(Get<engine::Button>("ComicCanvas/ContinueButton")->interactable);
    h.RunFrames(2);
    EXPECT_TRUE(Get<engine::Animator>("ComicCanvas/ContinueButton")->IsInState("Hide"));
    h.Wait(0.9f);
    EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);  // the comic stays a second after continue
    h.Wait(1.6f);
    EXPECT_FLOAT_EQ(BlackAlpha(), 1.f);
    EXPECT_EQ(engine::EngineLog::CountContaining(loadLine), loadsBefore);
    h.Wait(0.6f);
    EXPECT_EQ(engine::EngineLog::CountContaining(loadLine), loadsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Comics, ComicSceneStateTest,
    testing::Values(
        // After level 15, first pass: chapter 2 waits to be unlocked on the menu.
        ComicCase{1, true, 16, "", "Menu"},
        ComicCase{2, false, 33, "Rocking_Chair", "Transitions"},
        ComicCase{3, true, 44, "TV", "Menu"},
        // After level 53: the epilogue, no menu detour...
        ComicCase{4, false, 53, "Drawing", "4_11"},
        // ...unless an unlock still waits.
        ComicCase{4, true, 53, "Drawing", "Menu"}),
    [](const testing::TestParamInfo<ComicCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(GalleryTest, AComicSceneOpenedWithoutAChosenComicShowsNoneButStillLeadsOn) {
    Start();
    main->PlayComicChapter = 0;
    Amberlane::Controller::SceneController::instance()->LoadScene("Comic");
    ASSERT_TRUE(h.UntilScene("Comic", 2));
    h.Wait(3.2f);
    EXPECT_TRUE(h.ExpectLog("[ComicSceneState] No comic 0 to show"));
    ASSERT_TRUE(h.Tap("ContinueButton"));
    EXPECT_TRUE(h.UntilScene("Transitions", 4));
}

}  // namespace
}  // namespace gallerytest
