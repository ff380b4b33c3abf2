/*
 * Runs the life of one level, from looking up its row in the level table to recording its pass.
 * Start fills the level's fields and sets levelFound_, which OnLevelPass needs before it accepts a
 * pass. OnLevelPass then starts a sequence that waits and calls ProcessLevelPass, where the save,
 * the analytics report, the event and the closing screen follow in a fixed order. Start therefore
 * has to run before a pass can count, so a derived level that overrides it must call this one.
 */
#include "game/level/LevelInfomation.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/GameEventController.h"
#include "game/controller/LanguageManager.h"
#include "game/controller/MainController.h"
#include "game/controller/SaveController.h"
#include "game/controller/SceneController.h"
#include "game/eventargs/LevelPassEventArgs.h"
#include "game/function/Level_Android_BackButton_Controller.h"
#include "game/level/Chapters.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelUIController.h"

namespace Amberlane::Level {
namespace {

using Controller::MainController;
using Controller::SaveController;

// Built through a function because LevelInfomationFields needs a named object to take by
// reference; derived levels pass their own registration through the same helper.
engine::Register<LevelInfomation> Registration() {
    engine::Register<LevelInfomation> r("LevelInfomation");
    LevelInfomationFields(r);
    return r;
}
const auto kReg = Registration();

constexpr const char* kNoSceneName = "場景資訊 : 找不到當前場景";
constexpr float kComicDelay = 2;  // seconds after the last painting's pass
using Chapters::ComicAfter;
using Chapters::IsChapterEnd;
using Chapters::kLastPainting;

std::string ActiveSceneName() {
    return Controller::SceneController::Get().GetActiveSceneName();
}

}  // namespace

void LevelInfomation::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->clearFlags = engine::CameraClear::SolidColor;
        camera->backgroundColor = engine::Color(0, 0, 0, 1);
    }
    levelUICtrl = engine::World::Instance().FindObjectOfType<Controller::LevelUIController>();
    if (!levelUICtrl) engine::LogError("[LevelInfomation] No LevelUIController in this scene");

    sceneName = ActiveSceneName();
    if (sceneName.empty()) {
        // Id, chapter and picture index keep what they had; the opening goes on.
        engine::LogError(kNoSceneName);
    } else if (auto row = LevelManager::GetRuntimeLevelData(sceneName)) {
        id = row->LevelData().Id;
        chapter = row->LevelData().Chapter;
        pictureIndex = row->LevelIndexInChapter();
        passContant = Controller::LanguageManager::GetTranslation(LevelManager::LOC_KEY_NARRATIVE_PREFIX +
                                                                  std::to_string(id));
        if (auto* ui = levelUICtrl.Get()) ui->SetPictureIndex(pictureIndex);
        levelFound_ = true;
    } else {
        // Nothing here may be recorded as some other level's pass. The back controls still
        // work, so the player can always leave.
        engine::LogError("[LevelInfomation] No level row for scene \"" + sceneName + "\"; the level can't be passed");
    }

    // A scene that has a name but no row is kept out of the main controller, the panel and the
    // start report. An empty scene name still goes through with whatever chapter and id the
    // component already held, though levelFound_ stays false and no pass is accepted.
    if (levelFound_ || sceneName.empty()) {
        MainController::Get().SetCurrentLevelInfo(chapter, id);
        if (auto* ui = levelUICtrl.Get()) ui->SetLevelInformation(id, passContant);
    }

    engine::GameObject* back = engine::World::Instance().CreateObject("Android_BackButton_Controller");
    back->AddComponent<Function::Level_Android_BackButton_Controller>()->lvUiCtrl = levelUICtrl;

    if (levelFound_ || sceneName.empty())
        Controller::AnalyticsController::Get().LogLevelStart(sceneName);
}

void LevelInfomation::OnLevelPass(float time) {
    if (!levelFound_) {
        engine::LogError("[LevelInfomation] Pass of \"" + sceneName + "\" ignored: it has no level row");
        return;
    }
    if (passRequested_) {
        engine::LogWarning("[LevelInfomation] Level " + std::to_string(id) + " is already passed; ignoring another pass");
        return;
    }
    // Set before the sequence starts, not when it ends, so a second call during the wait is
    // refused as well. With OnLevelPass(2), a call one second later already finds the flag up.
    passRequested_ = true;
    StartSequence(OnTimeupSetLevelPass(time));
}

engine::Sequence LevelInfomation::OnTimeupSetLevelPass(float time) {
    // Zero and negative times both take the next-frame branch, so the pass flow never runs inside
    // the call that declared the pass.
    if (time > 0) co_await engine::Wait(time);
    else co_await engine::NextFrame();
    ProcessLevelPass();
}

void LevelInfomation::ProcessLevelPass() {
    SaveController& progress = SaveController::instance();
    MainController& main = MainController::Get();

    {
        // The chapter, its unlock and the record reach the file in one write: a crash between
        // them would leave the chapter raised beside an unpassed level, raised again on replay.
        const SaveController::Batch pass("the pass of level " + std::to_string(id));
        if (IsChapterEnd(id)) {
            // Must be read before SaveData below marks the level as passed. The first pass of a
            // chapter's last level raises the saved chapter and the unlock; a replay finds the
            // state already true and skips both, but still moves the current chapter on.
            if (!progress.GetPassState(id)) {
                progress.SaveChapter();
                main.SetUnlockChapter(1);
            }
            main.SetNextCurrentChapter();
        }
        if (const int comic = ComicAfter(id); comic != 0) {
            main.isPlayComic = true;
            main.PlayComicChapter = comic;
        }

        // Also read ahead of SaveData, otherwise every completion would be reported as a repeat.
        const bool passedBefore = progress.GetPassState(id);
        Controller::AnalyticsController::Get().LogLevelComplete(sceneName, engine::Time::timeSinceLevelLoad(), passedBefore);

        progress.SaveData(id, true, Controller::SaveOption::passState);
    }

    // Sent after the batch's scope has closed, so a listener that asks for this level's pass state
    // finds it recorded.
    Controller::GameEventController::Instance().Notify(LevelPassEventArgs(id));

    // The last painting leaves for the comic after kComicDelay and returns early, so the pass
    // panel doesn't open over the wait.
    if (id == kLastPainting) {
        Controller::SceneController::Get().LoadScene("Comic", kComicDelay);
        return;
    }
    if (auto* ui = levelUICtrl.Get()) ui->ShowPassUI();
}

}  // namespace Amberlane::Level
