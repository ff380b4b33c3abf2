/*
 * A tap passes two checks, no panel showing and no intro running, before the UI manager is asked
 * to show this painting's panel. IsPanelOpen and OpenPanel are protected, so a derived painting
 * can build its own OnClick from them.
 */
#include "game/menu/MenuPainting.h"

#include "game/ui/UIBehaviour.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/controller/StartSceneController.h"
#include "game/ui/UIManager.h"

namespace Amberlane::Menu {
namespace {

const auto kReg = engine::Register<MenuPainting>("MenuPainting")
                      .Field("ui", &MenuPainting::ui)
                      .Handler("OnClick", &MenuPainting::OnClick);

}  // namespace

bool MenuPainting::IsPanelOpen() {
    return UI::UIManager::Get().IsShowingUI();
}

void MenuPainting::OpenPanel() {
    UI::UIBehaviour* panel = ui.Get();
    if (!panel) engine::LogWarning("[MenuPainting] \"" + gameObject().Path() + "\" has no panel to open");
    else UI::UIManager::Get().ShowUI(*panel);
}

void MenuPainting::OnClick() {
    if (IsPanelOpen()) return;
    // With no start scene controller present the intro check is passed over and the panel opens.
    if (const auto* start = Controller::StartSceneController::instance(); start && start->IsStarting) return;
    OpenPanel();
}

}  // namespace Amberlane::Menu
