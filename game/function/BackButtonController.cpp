/*
 * Turns the back key and the button's tap into one scene load, both through OnLoadSceneClick. The
 * isTrigger latch goes up on the first accepted press and nothing here lowers it, while a press
 * refused by an open panel leaves it down.
 */
#include "game/function/BackButtonController.h"

#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "game/function/LoadScene.h"
#include "game/ui/UIManager.h"

namespace Amberlane::Function {
namespace {
const auto kReg = engine::Register<BackButtonController>("BackButtonController")
                      .Field("backCollider", &BackButtonController::backCollider)
                      .Field("loadScene", &BackButtonController::loadScene)
                      .Field("onBack", &BackButtonController::onBack)
                      .Handler("OnLoadSceneClick", &BackButtonController::OnLoadSceneClick);
}  // namespace

bool BackButtonController::CanBack() const {
    return !UI::UIManager::Get().IsShowingUI();
}

void BackButtonController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) OnLoadSceneClick();
}

void BackButtonController::OnLoadSceneClick() {
    if (!CanBack() || isTrigger) return;
    LoadScene* trigger = loadScene.Get();
    // Returns before the latch is set, so a missing trigger is logged again on the next press.
    if (!trigger) {
        engine::LogError("[BackButtonController] No scene-load trigger on " + gameObject().name());
        return;
    }
    // Set before onBack runs, so a listener that calls back into this method can't start a second
    // load.
    isTrigger = true;
    onBack.Invoke();
    trigger->OnLoadScene();
    if (engine::Collider2D* collider = backCollider.Get()) collider->SetEnabled(false);
}

}  // namespace Amberlane::Function
