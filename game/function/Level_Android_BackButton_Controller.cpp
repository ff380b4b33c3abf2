/*
 * Polls the back key each frame and hands its first press to the level UI; isTrigger then blocks
 * the rest.
 */
#include "game/function/Level_Android_BackButton_Controller.h"

#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "game/ui/LevelUIController.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Level_Android_BackButton_Controller>("Level_Android_BackButton_Controller")
                      .Field("lvUiCtrl", &Level_Android_BackButton_Controller::lvUiCtrl)
                      .Field("isTrigger", &Level_Android_BackButton_Controller::isTrigger);

}  // namespace

void Level_Android_BackButton_Controller::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || isTrigger) return;
    if (Controller::LevelUIController* ui = lvUiCtrl.Get()) ui->OnBackButtonClick();
    // Set whether or not a UI was there to take the press.
    isTrigger = true;
}

}  // namespace Amberlane::Function
