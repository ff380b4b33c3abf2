// The information panel under the gallery strip: title and narrative, the slide sound, which
// paintings may be started, and the start action through the real buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GalleryFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/LanguageManager.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIManager.h"

namespace gallerytest {
namespace {

using Amberlane::Controller::DeveloperManager;
using Amberlane::Controller::LanguageManager;

// Counts the recorded Play calls whose id matches exactly; other kinds of audio call are passed
// over. The result is a running total, not the plays since the last check, so a later expectation
// in the same test has to include the earlier plays.
int Plays(const char* id) {
    int n = 0;
    for (const auto& call : engine::Audio::Recorded()) n += call.kind == engine::AudioCallKind::Play && call.id == id;
    return n;
}

class LevelItemInfomationTest : public GalleryTest {
protected:
    // The three switches are static, so a value left on would carry over into the next test and
    // make covered paintings startable there.
    void TearDown() override {
        DeveloperManager::SetDeveloperMode(false);
        DeveloperManager::SetOpenLevel(false);
        DeveloperManager::SetLogger(false);
    }
    // Takes a path below the LevelInfo panel, such as "Title". The component type has to be
    // written engine::Text, because inside this class the plain name means this method.
    std::string Text(const char* child) const {
        return Get<engine::Text>(std::string("ChooseLevelCanvas/LevelInfo/") + child)->text;
    }
};

TEST_F(LevelItemInfomationTest, TheNarrativeShowsOnlyOncePassedAndTheSlideSoundOnlyAfterTheFirstPainting) {
    Start({.passed = {1, 2}});
    OpenGallery(1);
    // With 1 and 2 passed, the first unplayed painting is 3. The walk there lasts one second, so
    // 1.1 seconds leaves the strip at rest.
    h.Wait(1.1f);  // walks to painting 3
    EXPECT_EQ(Plays("S2_Slide"), 2);  // painting 2 and 3 slid in; painting 1, shown first, made no sound
    EXPECT_EQ(info->sceneName, "1_3");
    EXPECT_EQ(Text("Title"), "Two Halves");
    EXPECT_EQ(Text("Content"), "");

    // Calls the panel directly, so the strip stays at painting 3 while the panel shows painting 2,
    // which is passed and therefore has its narrative.
    info->UpdateLevelInformation(2);
    EXPECT_EQ(Text("Title"), "The Connector");
    EXPECT_EQ(Text("Content"), LanguageManager::GetTranslation("Level/Narrative_2"));
    // The comparison above would also hold if both texts were empty, so this makes sure there
    // really is a narrative.
    EXPECT_FALSE(Text("Content").empty());
    // A level of another chapter is looked up as it is asked for.
    info->UpdateLevelInformation(20);
    // The scene name is the chapter and the place within it: chapter 2 begins at id 16, so id 20
    // is its fifth painting.
    EXPECT_EQ(info->sceneName, "2_5");
    EXPECT_EQ(Text("Title"), "Eyes on a Grid");
    // Painting 20 is not passed, so the narrative left by painting 2 has to be cleared, not kept.
    EXPECT_EQ(Text("Content"), "");
}

TEST_F(LevelItemInfomationTest, WhichPaintingsMayBeStarted) {
    // Passing 3 alone lights 4 but leaves 2 covered, so the table can test a lit and an unlit
    // painting without changing the save.
    Start({.passed = {3}});
    OpenGallery(1);
    struct Case {
        int id;
        bool developer, openLevel, logger;
        bool playable;
    };
    const Case cases[] = {
        {1, false, false, false, true},   // the first painting, always
        {4, false, false, false, true},   // lit by passing 3
        {2, false, false, false, false},
        {2, true, false, false, true},
        {2, false, true, false, true},
        {2, false, false, true, true},    // any developer switch
    };
    // Each row sets all three switches, so nothing carries over from the row before. The id is
    // written straight into the panel, which avoids walking the strip to every painting.
    for (const Case& c : cases) {
        DeveloperManager::SetDeveloperMode(c.developer);
        DeveloperManager::SetOpenLevel(c.openLevel);
        DeveloperManager::SetLogger(c.logger);
        info->levelId = c.id;
        EXPECT_EQ(info->CanPlayLevel(), c.playable) << c.id << c.developer << c.openLevel << c.logger;
    }
}

TEST_F(LevelItemInfomationTest, ACoveredPaintingsStartDoesNothing) {
    Start();
    OpenGallery(1);
    h.Wait(0.7f);
    // This comes to -60 pixels, the same stroke as the flick below. Only that second one steps to
    // painting 2, because the first release after entering never steps.
    Flick(-0.6f * 100);  // the first release only snaps
    Settle();
    Flick(-60);
    Settle();
    ASSERT_EQ(strip->currentDisplayId, 2);
    ASSERT_TRUE(h.Tap("StartButton"));
    ASSERT_TRUE(h.TapWorld({0, 1}));  // the painting itself
    h.Wait(1.0f);
    EXPECT_TRUE(h.ExpectScene("ChooseLevel"));
    // A start that goes through sets currentSceneName and logs the scene stay at once, as the
    // start button test below shows. Checking both catches a start that was begun but had not yet
    // changed the scene.
    EXPECT_EQ(main->currentSceneName, "");
    EXPECT_FALSE(h.ExpectLog("Scene stay"));
}

TEST_F(LevelItemInfomationTest, ACoveredPaintingsStartIsShownLockedAndATapShakesTheLock) {
    const std::string lock = "ChooseLevelCanvas/LevelInfo/StartButton/Lock";
    // Reads the position anew at each call, so the same lambda can sample the lock during the
    // shake and after it. The position is local, so rest is 0 wherever the button stands.
    const auto lockX = [&] { return h.Find(lock)->transform().localPosition().x; };
    const auto buttonAlpha = [&] { return Get<engine::Image>("ChooseLevelCanvas/LevelInfo/StartButton")->color.a; };
    Start();
    OpenGallery(1);
    h.Wait(0.7f);
    EXPECT_TRUE(h.ExpectActive(lock, false));  // the first painting is always open
    EXPECT_FLOAT_EQ(buttonAlpha(), 1);
    Flick(-0.6f * 100);
    Settle();
    Flick(-60);
    Settle();
    ASSERT_EQ(strip->currentDisplayId, 2);
    EXPECT_TRUE(h.ExpectActive(lock));
    EXPECT_LT(buttonAlpha(), 1);

    ASSERT_TRUE(h.Tap("StartButton"));
    EXPECT_EQ(Plays("L21_Lock"), 1);
    // A few frames are enough to move the lock away from its rest position, while the half second
    // further down lets the shake run out.
    h.RunFrames(4);
    EXPECT_GT(std::fabs(lockX()), 1.0f);  // shaking
    h.Wait(0.5f);
    EXPECT_FLOAT_EQ(lockX(), 0);  // and back at rest
    ASSERT_TRUE(h.TapWorld({0, 1}));  // the covered painting itself
    // The total is now 2: one sound from the button and one from the painting, so both ways of
    // starting give the same refusal.
    EXPECT_EQ(Plays("L21_Lock"), 2);
    h.Wait(1.0f);
    EXPECT_TRUE(h.ExpectScene("ChooseLevel"));

    // A positive flick goes to the painting before. The lock and the faded button must follow the
    // focus back, not stay as painting 2 left them.
    Flick(60);  // back to the open painting
    Settle();
    ASSERT_EQ(strip->currentDisplayId, 1);
    EXPECT_TRUE(h.ExpectActive(lock, false));
    EXPECT_FLOAT_EQ(buttonAlpha(), 1);
}

TEST_F(LevelItemInfomationTest, TheStartButtonOpensTheLevelThroughTheTransition) {
    Start({.passed = {1, 2, 3}});
    OpenGallery(1);
    h.Wait(1.1f);
    ASSERT_EQ(strip->currentDisplayId, 4);
    ASSERT_TRUE(h.Tap("StartButton"));
    EXPECT_EQ(main->currentSceneName, "1_4");
    EXPECT_EQ(main->currentLevelId, 4);
    EXPECT_TRUE(h.ExpectLog("[FirebaseAnalytics] Scene stay, Name: ChooseLevel"));
    // The start only requests the closing animation; the animator needs some frames to enter the
    // Close state.
    h.RunFrames(3);
    EXPECT_TRUE(Get<engine::Animator>("ChooseLevelCanvas/BlackScreen")->IsInState("Close"));
    EXPECT_TRUE(h.UntilScene("Transitions", 1));
}

TEST_F(LevelItemInfomationTest, ATapOnTheFocusedPaintingStartsItToo) {
    Start();
    OpenGallery(1);
    h.Wait(0.7f);
    ASSERT_TRUE(h.TapWorld({0.5f, 1.2f}));
    EXPECT_EQ(main->currentSceneName, "1_1");
    EXPECT_TRUE(h.UntilScene("Transitions", 1));
}

// A panel without visuals: Show and Hide report success at once, so it can be given to UIManager
// without building a view or waiting for an animation.
struct AlwaysOpenPanel : Amberlane::UI::UIBehaviour {
    bool Show() override { return true; }
    bool Hide() override { return true; }
};

TEST_F(LevelItemInfomationTest, NothingStartsWhileAPanelIsOpen) {
    Start();
    OpenGallery(1);
    h.Wait(0.7f);
    auto* panel = engine::World::Instance().CreateObject("Panel")->AddComponent<AlwaysOpenPanel>();
    Amberlane::UI::UIManager::Instance()->ShowUI(*panel);
    // Calls the handler directly instead of tapping, so the refusal has to come from the handler
    // itself. Painting 1 may always be started, which leaves the open panel as the only reason for
    // nothing to happen.
    info->OnStartButtonClick();
    h.Wait(1.0f);
    EXPECT_TRUE(h.ExpectScene("ChooseLevel"));
    EXPECT_EQ(main->currentSceneName, "");
}

}  // namespace
}  // namespace gallerytest
