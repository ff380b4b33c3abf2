/*
 * Passes the overlay's animation event on to the level's UI controller, so the animation needs no
 * knowledge of how the next scene is chosen.
 */
#include "game/ui/UI_OriginalBlackGround.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ui/LevelUIController.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UI_OriginalBlackGround>("UI_OriginalBlackGround")
                      .Field("uiCtrl", &UI_OriginalBlackGround::uiCtrl)
                      .Handler("OnLoadScene", &UI_OriginalBlackGround::OnLoadScene);
}  // namespace

void UI_OriginalBlackGround::OnLoadScene() {
    // Without a controller the scene change doesn't happen here, so the error gives the object's
    // path to find the unset field.
    if (Controller::LevelUIController* ui = uiCtrl.Get()) ui->OnLoadScene();
    else engine::LogError("[UI_OriginalBlackGround] No LevelUIController to hand the scene change to on \"" +
                          gameObject().Path() + "\"");
}

}  // namespace Amberlane::UI
