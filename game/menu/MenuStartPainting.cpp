/*
 * Sends a tap one of two ways: to the panel once level zero is cleared or when DeveloperManager
 * reports IsOpenLevel, otherwise to the prologue by way of the black overlay and a timer. Start
 * shows the cue only while the prologue has not been started.
 */
#include "game/menu/MenuStartPainting.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/ui/UIBehaviour.h"

namespace Amberlane::Menu {
namespace {

const auto kReg = engine::Register<MenuStartPainting>("MenuStartPainting")
                      .Field("ui", &MenuPainting::ui)
                      .Field("blackScreenAnim", &MenuStartPainting::blackScreenAnim)
                      .Field("startCue", &MenuStartPainting::startCue)
                      .Handler("OnClick", &MenuStartPainting::OnClick);

// A free function, so the timer that calls it holds no pointer to the painting.
void OpenPrologue() {
    Controller::SceneController::Get().LoadScene(MenuStartPainting::kPrologueScene);
}

}  // namespace

void MenuStartPainting::Start() {
    if (engine::GameObject* cue = startCue.Get()) cue->SetActive(!Controller::MainController::Get().IsPrologueStarted());
}

void MenuStartPainting::OnClick() {
    if (IsPanelOpen() || openingPrologue_) return;
    Controller::MainController& main = Controller::MainController::Get();
    const bool prologueCleared = !main.IsLevelZeroNotCleared();
    if (prologueCleared || Controller::DeveloperManager::IsOpenLevel()) {
        OpenPanel();
        return;
    }
    // Set before the timer starts, so further taps cannot queue a second scene load.
    openingPrologue_ = true;
    if (engine::Animator* anim = blackScreenAnim.Get()) anim->SetTrigger("Close");
    // The wait belongs to the main controller: it outlives this scene's objects.
    main.Timer(OpenPrologue, kPrologueDelay);
}

}  // namespace Amberlane::Menu
