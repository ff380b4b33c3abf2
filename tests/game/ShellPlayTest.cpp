// The shell as a player meets it: the real boot, menu and transition scenes, headless.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"
#include "game/controller/SceneController.h"
#include "game/controller/StartSceneController.h"
#include "game/function/LoadScene.h"
#include "game/level/LevelManager.h"
#include "game/ui/PC_QuitGameUI.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIManager.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Controller::MainController;
using Amberlane::Controller::SaveController;
using Amberlane::Controller::SaveOption;
using Amberlane::Controller::SceneController;
using Amberlane::Controller::StartSceneController;
using engine::EngineLog;
using engine::World;

// Each test boots the game afresh and starts two frames into the menu. main is fetched once and
// used across later scene loads, so it relies on the MainController outliving them.
class ShellPlayTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use h and main
        // without checking them again.
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.UntilScene("Menu", 5));
        h.RunFrames(2);  // the menu's first frame
        main = MainController::instance();
        ASSERT_NE(main, nullptr);
    }
    // Asks the SceneController for the scene, waits until the world reports it loaded, then runs
    // two frames so the new objects have had updates. The ASSERT returns from this helper alone;
    // the calling test carries on after a failure.
    void Open(const std::string& scene) {
        // Also a scene that is open already: wait for the load itself.
        bool loaded = false;
        // Registered before the request, so that a load finishing early is still seen. Once true,
        // loaded stays true even if another scene loads after it.
        auto token = World::Instance().sceneLoaded.AddListener([&](const std::string& name) {
            loaded = loaded || name == scene;
        });
        SceneController::instance()->LoadScene(scene);
        const bool ok = h.RunUntil([&] { return loaded; }, 2);
        // The listener holds a reference to the local loaded, so it has to go before any return,
        // including the early one in the ASSERT below.
        World::Instance().sceneLoaded.RemoveListener(token);
        ASSERT_TRUE(ok) << scene;
        h.RunFrames(2);
    }
    // Null when the object or its Animator is missing. The tests dereference the result directly,
    // so the path must exist in the open scene.
    engine::Animator* AnimatorOf(const char* path) const {
        engine::GameObject* o = h.Find(path);
        return o ? o->GetComponent<engine::Animator>() : nullptr;
    }
    // The placeholder keeps a missing box apart from an empty one: a test that expects "" fails if
    // the object is not there at all.
    std::string TextOf(const char* path) const {
        engine::GameObject* o = h.Find(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text>";
    }
    // Works while the menu is open, since the path is looked up again on each call and the result
    // is not checked.
    float IconAlpha() const { return h.Find("StartScreen/IconText")->GetComponent<engine::SpriteRenderer>()->color.a; }

    harness::Harness h;
    MainController* main = nullptr;
};

TEST_F(ShellPlayTest, BootLeavesTheManagersOnTheirObjectsAndOpensTheMenu) {
    EXPECT_GE(engine::Time::time, 1.5);  // one settling second and the load's half second
    for (const char* name : {"MainController", "SceneController", "UIManager", "MessageUI", "AnalyticsController"})
        EXPECT_NE(h.Find(name), nullptr) << name;
    // Unlike the five objects above, this one must be gone once the menu is up.
    EXPECT_EQ(h.Find("InitializationController"), nullptr);
    EXPECT_TRUE(h.ExpectLog("[SaveManager] Get data, Count: 54"));
    EXPECT_TRUE(h.ExpectPref("DataCount", 54));
    EXPECT_TRUE(h.ExpectMusic("Music_track_2"));
}

TEST_F(ShellPlayTest, FirstVisitPlaysTheIntroAndAReturnShowsTheCandleLitAtOnce) {
    StartSceneController* start = StartSceneController::instance();
    ASSERT_NE(start, nullptr);
    // Two frames into the first visit the intro is still running.
    EXPECT_TRUE(start->IsStarting);
    EXPECT_TRUE(main->HasEnteredMenuScene);
    EXPECT_TRUE(main->isShowAdvertising);
    // The checks follow the intro's timeline: at about 1 s the icon is partly faded in, and at
    // about 1 + 1.2 = 2.2 s the intro has ended.
    h.Wait(1.0f);
    EXPECT_GT(IconAlpha(), 0.f);  // the slow "IconText_Fade"
    EXPECT_LT(IconAlpha(), 1.f);
    h.Wait(1.2f);
    EXPECT_FALSE(start->IsStarting);

    Open("Menu");
    // The reload may have replaced the scene's controller, so the old pointer is not used again.
    start = StartSceneController::instance();
    EXPECT_FALSE(start->IsStarting);
    h.Wait(0.5f);
    EXPECT_FLOAT_EQ(IconAlpha(), 1.f);  // the quick "IconText"
    EXPECT_TRUE(AnimatorOf("Candle")->GetBool("IsOpened"));
    EXPECT_TRUE(AnimatorOf("Candle")->IsInState("Lit"));
}

TEST_F(ShellPlayTest, AfterThePrologueTheMenuFadesInSlowlyOnce) {
    // Set before the load, because the opening menu reads the flag and clears it. That clearing is
    // what makes the slow fade happen once.
    main->isSlowlyOpenInStartScene = true;
    Open("Menu");
    EXPECT_TRUE(AnimatorOf("BlackScreen")->GetBool("IsSlowlyOpen"));
    EXPECT_FALSE(main->isSlowlyOpenInStartScene);
    // The parameter is set as the menu opens, but the animator needs some frames to move into the
    // state it selects.
    h.Wait(0.3f);
    EXPECT_TRUE(AnimatorOf("BlackScreen")->IsInState("SlowlyOpen"));
}

TEST_F(ShellPlayTest, EndCreditsRollAndTheirEndRestoresTheMenuMusic) {
    // The boot already left this track playing, so without the stop the music check at the end
    // would pass even if the credits restored nothing.
    engine::Audio::StopMusic();
    main->isEnd = true;
    Open("Menu");
    EXPECT_TRUE(main->isEnd);  // until the roll says it is over
    EXPECT_TRUE(h.RunUntil([&] { return !main->isEnd; }, 120));
    EXPECT_TRUE(h.ExpectMusic("Music_track_2"));
}

TEST_F(ShellPlayTest, EndCreditsThatCannotBeShownStillEndTheRun) {
    std::string menu;
    // The scene is changed in memory only: its text is read, the credits reference is emptied, and
    // the result is loaded under the same name. The field must match the file to the letter,
    // spaces included, or the ASSERT on the position stops the test.
    ASSERT_TRUE(engine::ReadTextFile(engine::AssetPath("scenes/Menu.json"), menu));
    const std::string field = "\"endCreditsObj\": \"EndCredits\"";
    const size_t at = menu.find(field);
    ASSERT_NE(at, std::string::npos);
    menu.replace(at, field.size(), "\"endCreditsObj\": \"\"");
    engine::Audio::StopMusic();
    main->isEnd = true;
    // Loads straight into the world, because Open goes by scene name and would read the unchanged
    // file.
    ASSERT_TRUE(World::Instance().LoadSceneFromText("Menu", menu, engine::LoadSceneMode::Single));
    h.RunFrames(2);
    EXPECT_TRUE(h.ExpectLog("End credits \"\" could not be shown"));
    // Two frames are enough here, whereas the normal roll still has the flag set at that point.
    // Left set, it would keep the run marked as ended.
    EXPECT_FALSE(main->isEnd);
    EXPECT_TRUE(h.ExpectMusic("Music_track_2"));
}

// Agrees to every show and hide at once, so whether a panel counts as open depends on the
// UIManager alone.
struct OpenPanel : Amberlane::UI::UIBehaviour {
    bool Show() override { return true; }
    bool Hide() override { return true; }
};

TEST_F(ShellPlayTest, TheExitKeyGoesToTheQuitPromptOnlyWhenNoPanelIsOpen) {
    auto* panel = World::Instance().CreateObject("Panel")->AddComponent<OpenPanel>();
    Amberlane::UI::UIManager::Instance()->ShowUI(*panel);
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    EXPECT_FALSE(Amberlane::UI::UIManager::Instance()->IsShowingUI());  // the key closed the panel
    EXPECT_EQ(EngineLog::CountContaining("No PC_QuitGameUI"), 0);
    // The same key again, now with the panel closed, so this press can reach the prompt.
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    // With no panel open the key asks the quit prompt.
    ASSERT_NE(Amberlane::UI::PC_QuitGameUI::instance(), nullptr);
    EXPECT_TRUE(Amberlane::UI::PC_QuitGameUI::instance()->isQuitConfirm);
}

TEST_F(ShellPlayTest, AChaptersFirstLevelOpensWithTheChapterCardThenTheLevel) {
    main->SetCurrentLevelInfo(1, 1);
    // Names the scene that follows the card; the test waits for it at the end.
    main->currentSceneName = "1_1";
    // Drops the calls recorded during boot and menu, so the search below sees only what the
    // transition asked for.
    engine::Audio::ClearRecorded();
    Open("Transitions");
    EXPECT_EQ(TextOf("TransitionsCanvas/Transitions/ChapterCard/Chapter"), "Chapter I");
    EXPECT_EQ(TextOf("TransitionsCanvas/Transitions/ChapterCard/ChapterName"), "The Cradle");
    EXPECT_TRUE(AnimatorOf("Transitions")->IsInState("ChapterOpen"));
    EXPECT_TRUE(h.ExpectSound("S3_Title"));
    const std::string music = Amberlane::Level::LevelManager::GetBackgroundMusicId(1);
    // Kind, id and delay must all match in one recorded call. Comparing the float with == is sound
    // because 1.5 has an exact binary form.
    bool delayed = false;
    for (const auto& call : engine::Audio::Recorded())
        delayed = delayed || (call.kind == engine::AudioCallKind::PlayMusic && call.id == music && call.delay == 1.5f);
    EXPECT_TRUE(delayed) << music;

    // The card ends in the level.
    EXPECT_TRUE(h.UntilScene("1_1", 6));
    EXPECT_EQ(EngineLog::CountContaining("No scene named \"1_1\""), 0);
}

TEST_F(ShellPlayTest, ReplayingAPassedChapterOpenerShowsTheLevelCard) {
    // Saved before the scene opens, since the card is chosen on opening. With the same level info
    // and no pass saved, the test above gets the chapter card.
    SaveController::instance().SaveData(1, true, SaveOption::passState);
    main->SetCurrentLevelInfo(1, 1);
    Open("Transitions");
    EXPECT_TRUE(AnimatorOf("Transitions")->IsInState("LevelOpen"));
    EXPECT_EQ(TextOf("TransitionsCanvas/Transitions/LevelCard/LevelName"), "The Tadpole");
    // Empty, not "<no text>": the chapter card's box exists but was never filled.
    EXPECT_EQ(TextOf("TransitionsCanvas/Transitions/ChapterCard/Chapter"), "");
}

TEST_F(ShellPlayTest, ASceneLoadTriggerReportsTheStayClosesTheBlackScreenAndLoads) {
    h.Wait(1);
    auto* trigger = World::Instance().CreateObject("BackButton")->AddComponent<Amberlane::Function::LoadScene>();
    trigger->loadSceneName = "Transitions";
    // Called directly in place of a click on the button.
    trigger->OnLoadScene();
    // Few enough frames to catch the black screen closing while the menu is still the open scene.
    h.RunFrames(2);
    EXPECT_TRUE(AnimatorOf("BlackScreen")->IsInState("Close"));
    EXPECT_TRUE(h.ExpectLog("[FirebaseAnalytics] Scene stay, Name: Menu"));
    ASSERT_TRUE(h.UntilScene("Transitions", 1));

    // No black screen here: the scene still changes.
    trigger = World::Instance().CreateObject("BackButton")->AddComponent<Amberlane::Function::LoadScene>();
    trigger->loadSceneName = "Menu";
    trigger->OnLoadScene();
    EXPECT_TRUE(h.UntilScene("Menu", 1));
}

}  // namespace

namespace {

// A plain TEST, because the fixture's SetUp boots with default options and these tests need their
// own.
TEST(ShellStartScene, TheSceneFlagOpensThatSceneAfterTheUsualBoot) {
    harness::Harness h;
    harness::HarnessOptions options;
    options.app.startScene = "Transitions";
    ASSERT_TRUE(h.Boot(options));
    ASSERT_TRUE(h.UntilScene("Transitions", 5));
    EXPECT_NE(h.Find("MainController"), nullptr);  // the managers came up first
}

TEST(ShellStartScene, AskingForTheBootSceneBootsOnceAndReachesTheMenu) {
    harness::Harness h;
    harness::HarnessOptions options;
    options.app.startScene = "Boot";
    ASSERT_TRUE(h.Boot(options));
    ASSERT_TRUE(h.UntilScene("Menu", 6));
    // Leaves time for a second boot to show itself: one settling second and half a second of
    // loading make 1.5 s, well within these 3.
    h.Wait(3);
    EXPECT_EQ(engine::World::Instance().activeSceneName(), "Menu");
    EXPECT_TRUE(engine::EngineLog::Contains("\"Boot\" is the boot scene itself"));
}

}  // namespace
