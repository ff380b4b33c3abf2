/*
 * The prologue runs on one counter, status, which SetStatus raises at each stage end and SetGround
 * reads to pick the roots to swap. SetStatus puts the input wall up, then either schedules
 * PlayBlackScreen or, on the last stage, goes to OnPass. The stageEnding_ flag spans the time from
 * SetStatus to SetGround, so the two have to alternate. The black-screen tween is what normally
 * calls SetGround and lifts the wall; PlayBlackScreen does both itself when there is no tween.
 */
#include "game/levelcontroller/Level0Controller.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"
#include "game/controller/SceneController.h"
#include "game/level/LevelManager.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

using Controller::MainController;

const auto kReg = engine::Register<Level0Controller>("Level0Controller")
                      .Field("ground1", &Level0Controller::ground1)
                      .Field("ground2", &Level0Controller::ground2)
                      .Field("ground3", &Level0Controller::ground3)
                      .Field("ground4", &Level0Controller::ground4)
                      .Field("ground5", &Level0Controller::ground5)
                      .Field("mainCamera", &Level0Controller::mainCamera)
                      .Field("donttouchWall", &Level0Controller::donttouchWall)
                      .Field("blackScreenDoanim", &Level0Controller::blackScreenDoanim)
                      .Field("status", &Level0Controller::status)
                      .Handler("SetStatus", &Level0Controller::SetStatus)
                      .Handler("SetGround", &Level0Controller::SetGround)
                      .Handler("SetDonttouchWall", &Level0Controller::SetDonttouchWall)
                      .Handler("PlayBlackScreen", &Level0Controller::PlayBlackScreen);

constexpr const char* kBlackScreen = "BlackScreen";  // the scene's closing overlay
constexpr const char* kClose = "Close";
constexpr const char* kMenu = "Menu";

}  // namespace

void Level0Controller::Start() {
    const std::string music = LevelManager::GetBackgroundMusicId(kLevelId);
    if (!music.empty()) engine::Audio::PlayMusic(music, 1.0f, 0.0f, 0.0f);
    else engine::LogWarning("[Level0Controller] The level table has no music for the prologue");
    Controller::AnalyticsController::Get().LogLevelStart(kSceneName);
    // The start screen stops pointing the way once the prologue has been opened.
    MainController::Get().SetPrologueStarted();
}

void Level0Controller::SetStatus(float time) {
    // Every call moves the prologue on by a stage, so a stage that ended twice would skip
    // the next one. One end per stage: the next counts once the stage roots have switched.
    if (stageEnding_) {
        engine::LogWarning("[Level0Controller] Stage " + std::to_string(status) +
                           " has already ended; ignoring another end");
        return;
    }
    // Raised before the delay starts, so another call during the wait or the black screen is
    // turned away.
    stageEnding_ = true;
    SetDonttouchWall(true);
    // Counted now, ahead of the switch, because SetGround works from the new value: the first call
    // takes status from 0 to 1, and case 1 then brings in ground2.
    ++status;
    // The fifth end has no stage to switch to, so the black-screen tween is skipped. stageEnding_
    // stays set from here on, which keeps a further call from passing the prologue twice.
    if (status == kStageCount) {
        OnPass();
        return;
    }
    After(time, [this] { PlayBlackScreen(); });
}

void Level0Controller::PlayBlackScreen() {
    if (engine::TweenAnimation* tween = blackScreenDoanim.Get()) {
        // The same tween serves all four stage changes, so it has to start from its beginning each
        // time.
        tween->tween().Restart();
        return;
    }
    // Without the tween nothing would ever switch the stage: switch at once.
    engine::LogError("[Level0Controller] No black-screen tween; switching the stage without it");
    // The wall comes down only after the roots have switched, so no touch reaches the stage that
    // is going away.
    SetGround();
    SetDonttouchWall(false);
}

// Case n hides stage n and shows stage n + 1, because status counts finished stages. With status
// 3, ground3 goes off and ground4 comes on.
void Level0Controller::SetGround() {
    switch (status) {
        case 1:
            SetActive(ground1, false);
            SetActive(ground2, true);
            break;
        case 2:
            SetActive(ground2, false);
            SetActive(ground3, true);
            SetActive(mainCamera, false);  // the third stage brings its own camera
            break;
        case 3:
            SetActive(ground3, false);
            SetActive(ground4, true);
            // Reverses the camera change of case 2; the fourth and fifth stages are seen through
            // the main camera again.
            SetActive(mainCamera, true);
            break;
        case 4:
            SetActive(ground4, false);
            SetActive(ground5, true);
            break;
        // Status 0 or 5 has no switch to make, and returning here leaves stageEnding_ as it was.
        default:
            return;
    }
    // From here the new stage can be ended by its own SetStatus call.
    stageEnding_ = false;
}

void Level0Controller::SetDonttouchWall(bool value) { SetActive(donttouchWall, value); }

// Reached once, from the fifth SetStatus. A missing overlay is only logged: the pass is still
// recorded and the menu still opens, just without the closing animation.
void Level0Controller::OnPass() {
    engine::GameObject* black = engine::World::Instance().Find(kBlackScreen);
    if (engine::Animator* anim = black ? black->GetComponent<engine::Animator>() : nullptr) anim->SetTrigger(kClose);
    else engine::LogError("[Level0Controller] No \"BlackScreen\" animator to close");

    MainController& main = MainController::Get();
    main.isSlowlyOpenInStartScene = true;
    {
        // Both marks or neither: a cleared prologue whose chapter unlock is lost never opens it.
        const Controller::SaveController::Batch pass("the prologue's pass");
        // The inner scope ends the batch right after these two marks, before the analytics call
        // and the scene load.
        main.SetLevelZeroCleared();
        main.SetUnlockChapter(1);
    }

    Controller::AnalyticsController::Get().LogLevelComplete(kSceneName, engine::Time::timeSinceLevelLoad(), false);

    Controller::SceneController::Get().LoadScene(kMenu, kMenuDelay);
}

}  // namespace Amberlane::Level
