/*
 * Opens a chapter button when its conditions hold, and loads the level choice when it is pressed.
 * Start tests the conditions once; OnOpenChapterButton does the opening and tests nothing itself,
 * so a scene event wired to it opens the button regardless.
 */
#include "game/level/Chapter.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Chapter>("Chapter")
                      .Field("chapter", &Chapter::chapter)
                      .Field("btnChapter", &Chapter::btnChapter)
                      .Field("lockObj", &Chapter::lockObj)
                      .Field("isUnlock", &Chapter::isUnlock)
                      .Handler("OnLoadSceneByChapter", &Chapter::OnLoadSceneByChapter)
                      .Handler("OnUnlockChapterButton", &Chapter::OnUnlockChapterButton)
                      .Handler("OnOpenChapterButton", &Chapter::OnOpenChapterButton);

}  // namespace

void Chapter::Start() {
    // For chapter 2 with isUnlock set, a player at chapter 3 gets an open button, while one at
    // chapter 1 leaves it as the scene set it.
    if (isUnlock && Controller::MainController::Get().Chapter() >= chapter) OnOpenChapterButton();
}

// Sets the flag only; the button and its lock don't change until OnOpenChapterButton runs.
void Chapter::OnUnlockChapterButton() { isUnlock = true; }

void Chapter::OnOpenChapterButton() {
    if (engine::Button* button = btnChapter.Get()) button->SetInteractable(true);
    // An open button shows no lock.
    if (engine::GameObject* lock = lockObj.Get()) lock->SetActive(false);
}

void Chapter::OnLoadSceneByChapter() {
    Controller::MainController::Get().CurrentChapter = chapter;
    // A scene with no BlackScreen, or one without an Animator, skips the closing animation and
    // still loads.
    if (engine::GameObject* black = engine::World::Instance().Find("BlackScreen"))
        if (auto* anim = black->GetComponent<engine::Animator>()) anim->SetTrigger("Close");
    Controller::SceneController& scenes = Controller::SceneController::Get();
    scenes.LoadScene("ChooseLevel");
    Controller::AnalyticsController::Get().LogSceneStay(scenes.GetActiveSceneName(), engine::Time::timeSinceLevelLoad());
}

}  // namespace Amberlane::Level
