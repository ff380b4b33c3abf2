/*
 * Checks the way from boot to menu, scene changes, and the state and timers of MainController.
 * Small scene files are written for each test and loaded through the real World, while game time
 * is moved on by Frames and Seconds, so delays can be checked on both sides of their end.
 * SceneController waits before it loads and falls back to the menu when a scene cannot be opened.
 * InitializationController holds the menu back until the persistent scenes have been dealt with
 * and OnLoadScene has been called. Objects with KeepAlive outlast a scene change; others go with
 * their scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/InitializationController.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"

namespace {

using Amberlane::Controller::DeveloperManager;
using Amberlane::Controller::InitializationController;
using Amberlane::Controller::MainController;
using Amberlane::Controller::SceneController;
using engine::EngineLog;
using engine::World;

// A scene with a single object. Its name matters: the timer test looks up Content to get an owner
// that disappears with its scene.
constexpr const char* kEmpty = R"({ "objects": [ { "name": "Content" } ] })";

class SceneFlowTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseSceneFolder();
        for (const char* name : {"Menu", "A", "B", "Transitions"}) AddScene(name, kEmpty);
        AddScene("Managers", R"({ "objects": [
            { "name": "MainController", "components": [ { "type": "MainController" }, { "type": "KeepAlive" } ] },
            { "name": "SceneController", "components": [ { "type": "SceneController" }, { "type": "KeepAlive" } ] },
            { "name": "Scratch" } ] })");
        // The position is the build index: Boot 0, Menu 1, A 2, B 3. Transitions and Managers are
        // left out and can still be loaded by name.
        World::Instance().SetBuildList({"Boot", "Menu", "A", "B"});
        // The two lists grow together, so entry i of loadedAt is the game time at which scene i of
        // loaded came up.
        World::Instance().sceneLoaded.AddListener([this](const std::string& name) {
            loaded.push_back(name);
            loadedAt.push_back(engine::Time::time);
        });
    }

    // The managers as the persistent scene makes them, with "A" open.
    SceneController& Managers() {
        EXPECT_TRUE(World::Instance().LoadSceneNow("Managers"));
        // Loading A replaces the Managers scene, which leaves only its KeepAlive objects; Scratch
        // has none and is gone.
        EXPECT_TRUE(World::Instance().LoadSceneNow("A"));
        Frames(1);
        // Forgets the two loads made for the setup, so that a test sees only the loads it asked
        // for.
        loaded.clear();
        loadedAt.clear();
        return *SceneController::instance();
    }
    // The argument is pasted into the JSON list as it stands, so names must come with their
    // quotes, separated by commas.
    void Boot(const std::string& persistent) {
        AddScene("Boot", R"({ "objects": [ { "name": "InitializationController", "components": [
            { "type": "InitializationController", "initialScenes": [)" + persistent + R"(] } ] } ] })");
        ASSERT_TRUE(World::Instance().LoadSceneNow("Boot"));
        init = World::Instance().FindObjectOfType<InitializationController>();
        ASSERT_NE(init, nullptr);
    }
    double LoadTime(const std::string& name) const {
        for (size_t i = 0; i < loaded.size(); ++i)
            if (loaded[i] == name) return loadedAt[i];
        // Game time does not go below zero, so -1 can stand for a scene that never loaded.
        return -1;
    }

    std::vector<std::string> loaded;
    std::vector<double> loadedAt;
    InitializationController* init = nullptr;
};

TEST_F(SceneFlowTest, LoadSceneWaitsHalfASecondAndTheLastRequestWins) {
    SceneController& scenes = Managers();
    scenes.LoadScene("B");
    Seconds(0.3f);
    scenes.LoadScene("Transitions");
    // Now 0.7 s after the first request, which was due at 0.5, and 0.4 s after the second, which
    // is due at 0.8. Still being in A shows that the first was dropped; 0.2 s later the second has
    // loaded.
    Seconds(0.4f);
    EXPECT_EQ(Active(), "A");  // the second request's wait restarted
    Seconds(0.2f);
    EXPECT_EQ(Active(), "Transitions");
    Seconds(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Transitions"}));
    EXPECT_EQ(scenes.GetActiveSceneName(), "Transitions");
}

TEST_F(SceneFlowTest, EveryFormLoadsAndReportsEachLoad) {
    SceneController& scenes = Managers();
    int done = 0;
    scenes.sceneLoadDone = [&done] { ++done; };
    // The delay given replaces the usual half second, so the scene has to be still A at 1.9 s and
    // B at 2.1 s.
    scenes.LoadScene("B", 2.f);
    Seconds(1.9f);
    EXPECT_EQ(Active(), "A");
    Seconds(0.2f);
    EXPECT_EQ(Active(), "B");
    scenes.LoadScene(1);  // by build index
    Seconds(0.6f);
    EXPECT_EQ(Active(), "Menu");
    scenes.LoadScene("A", engine::LoadSceneMode::Additive);
    Seconds(0.6f);
    // An additive load adds A beside the menu without making it the active scene.
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(World::Instance().scenes().size(), 3u);  // Menu, A and the kept managers
    EXPECT_EQ(done, 3);
    EXPECT_NE(World::Instance().Find("MainController"), nullptr);
    EXPECT_EQ(World::Instance().Find("Scratch"), nullptr);  // not kept alive
}

TEST_F(SceneFlowTest, AMissingSceneOpensTheMenuWithOneErrorNamingIt) {
    SceneController& scenes = Managers();
    scenes.LoadScene("3_99");
    Seconds(1);
    EXPECT_EQ(Active(), "Menu");
    // The quotes in the search keep it to the scene name as reported, and the count of one rules
    // out repeated errors from the fallback.
    EXPECT_EQ(EngineLog::CountContaining("\"3_99\""), 1);
    // The build list ends at index 3. A bad index has no name to report, so the error gives the
    // number as #42.
    scenes.LoadScene(42);
    Seconds(1);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(EngineLog::Contains("#42"));
}

TEST_F(SceneFlowTest, ARejectedSceneFileOpensTheMenu) {
    // The file exists and is well formed, but names a component type nobody registered, so it is
    // refused while being read and not for being absent.
    AddScene("Broken", R"({ "objects": [ { "name": "X", "components": [ { "type": "NoSuchType" } ] } ] })");
    SceneController& scenes = Managers();
    scenes.LoadScene("Broken");
    Seconds(1);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(EngineLog::Contains("[SceneController] Scene \"Broken\" could not be opened"));
}

TEST_F(SceneFlowTest, ForceBackToGalleryLeavesAOneShotRequest) {
    SceneController& scenes = Managers();
    scenes.ForceBackToGallery(6);
    EXPECT_TRUE(scenes.isBackToGallery);
    EXPECT_EQ(scenes.backToId, 6);
}

TEST_F(SceneFlowTest, BootWithNoPersistentScenesWaitsASecondThenForTheBootScene) {
    // This boot scene brings its own SceneController, since no persistent scene supplies one here
    // and something has to load the menu.
    AddScene("Boot", R"({ "objects": [
        { "name": "SceneController", "components": [ { "type": "SceneController" }, { "type": "KeepAlive" } ] },
        { "name": "InitializationController", "components": [ { "type": "InitializationController" } ] } ] })");
    ASSERT_TRUE(World::Instance().LoadSceneNow("Boot"));
    init = World::Instance().FindObjectOfType<InitializationController>();
    Seconds(3);
    EXPECT_EQ(Active(), "Boot");  // the boot scene's content has not said it is done
    // Progress is already full, so the boot is waiting for nothing but the OnLoadScene call below.
    EXPECT_EQ(init->LoadProgress(), 1.f);
    init->OnLoadScene();
    Seconds(0.4f);
    EXPECT_EQ(Active(), "Boot");
    Seconds(0.2f);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(SceneFlowTest, MenuWaitsForThePersistentScenesEvenWhenTheBootSceneIsDoneEarly) {
    Boot(R"("Managers")");
    // Called before the persistent scene has loaded. The request must be remembered and must not
    // open the menu early.
    init->OnLoadScene();
    float lastProgress = 0;
    bool rising = true;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // Leaving the loop at once matters: init points at an object that went with the boot
        // scene, and the lines below would read it.
        if (Active() == "Menu") break;  // the boot scene and its controller are gone
        rising = rising && init->LoadProgress() >= lastProgress;
        lastProgress = init->LoadProgress();
    }
    ASSERT_EQ(Active(), "Menu");
    EXPECT_TRUE(rising);
    const double managers = LoadTime("Managers");
    ASSERT_GE(managers, 0);
    // One second of settling plus the half second each load waits gives 1.5; the small allowance
    // absorbs rounding in the summed frame times.
    EXPECT_GE(LoadTime("Menu") - managers, 1.5 - 1e-6);  // the settling second, then the load's wait
    EXPECT_NE(World::Instance().Find("MainController"), nullptr);
    EXPECT_EQ(World::Instance().Find("InitializationController"), nullptr);
}

TEST_F(SceneFlowTest, APersistentSceneThatCannotLoadDoesNotHoldUpTheBoot) {
    AddScene("Managers2", R"({ "objects": [
        { "name": "SceneController", "components": [ { "type": "SceneController" }, { "type": "KeepAlive" } ] } ] })");
    // Gone has to exist while Boot is read, because a boot scene that names an unknown scene is
    // rejected as a whole. Only afterwards is the file deleted.
    AddScene("Gone", kEmpty);
    Boot(R"("Gone", "Managers2")");
    std::filesystem::remove(assetDir / "scenes" / "Gone.json");  // vanished after the boot scene was read
    init->OnLoadScene();
    Seconds(3);
    // Managers2 comes after the failed scene in the list and holds the SceneController, so
    // reaching the menu shows that the boot went on past the failure.
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(EngineLog::Contains("Persistent scene \"Gone\" could not be loaded"));
}

TEST_F(SceneFlowTest, ABootSceneNamingAMissingPersistentSceneIsRejected) {
    AddScene("Boot", R"({ "objects": [ { "name": "I", "components": [
        { "type": "InitializationController", "initialScenes": ["Nowhere"] } ] } ] })");
    EXPECT_FALSE(World::Instance().LoadSceneNow("Boot"));
    EXPECT_TRUE(EngineLog::Contains("no scene named \"Nowhere\""));
}

// Adds nothing of its own; it reuses the scenes and the Managers helper while its tests are listed
// under their own name.
class MainControllerTest : public SceneFlowTest {};

TEST_F(MainControllerTest, FreshInstallMarks) {
    Managers();
    MainController* main = MainController::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsLevelZeroNotCleared());
    EXPECT_FALSE(main->isNeedUnlockChapter());
    EXPECT_EQ(main->Chapter(), 1);
    EXPECT_EQ(main->CurrentChapter, 1);
    EXPECT_EQ(engine::App::targetFrameRate(), 60);

    main->SetLevelZeroCleared();
    main->SetUnlockChapter(1);
    EXPECT_FALSE(main->IsLevelZeroNotCleared());
    EXPECT_TRUE(main->isNeedUnlockChapter());
    // Stored as 0 once level zero is cleared, the same inverted form the progress records use.
    EXPECT_EQ(Pref("isFirstStartGame"), 0);

    DeveloperManager::SetDeveloperMode(true);
    // Developer mode changes only the answer: the saved chapter is untouched, and 1 comes back as
    // soon as the mode is off.
    EXPECT_EQ(main->Chapter(), 4);
    DeveloperManager::SetDeveloperMode(false);
    EXPECT_EQ(main->Chapter(), 1);

    main->SetCurrentLevelInfo(2, 20);
    main->SetNextCurrentChapter();
    // Moving from chapter 2 to 3 leaves the level id alone, so a caller who wants another level
    // has to set it as well.
    EXPECT_EQ(main->CurrentChapter, 3);
    EXPECT_EQ(main->currentLevelId, 20);
}

TEST_F(MainControllerTest, TimerOutlivesTheSceneButNotItsOwner) {
    Managers();
    MainController* main = MainController::instance();
    engine::GameObject* levelThing = World::Instance().Find("Content");  // belongs to scene "A"
    ASSERT_NE(levelThing, nullptr);
    int fired = 0, ownerFired = 0;
    main->Timer([&fired] { ++fired; }, 1.f);
    // The third argument ties the timer to an object. Without one, as in the call before, it runs
    // on whatever scene is open.
    main->Timer([&ownerFired] { ++ownerFired; }, 1.f, levelThing);
    SceneController::instance()->LoadScene("B");
    // The scene change took place at 0.5 s, in the middle of both one second timers, and neither
    // is due yet.
    Seconds(0.9f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Active(), "B");
    Seconds(0.2f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ownerFired, 0);  // its object went with scene "A"
    Seconds(2);
    // Two seconds more and still one call, so a timer fires once and does not repeat.
    EXPECT_EQ(fired, 1);
}

}  // namespace
