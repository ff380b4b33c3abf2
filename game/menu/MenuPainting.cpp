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
    const UI::UIManager* manager = UI::UIManager::Instance();
    return manager && manager->IsShowingUI();
}

void MenuPainting::OpenPanel() {
    UI::UIBehaviour* panel = ui.Get();
    UI::UIManager* manager = UI::UIManager::Instance();
    if (!panel) engine::LogWarning("[MenuPainting] \"" + gameObject().Path() + "\" has no panel to open");
    else if (!manager) engine::LogError("[MenuPainting] No UIManager to open a panel with");
    else manager->ShowUI(*panel);
}

void MenuPainting::OnClick() {
    if (IsPanelOpen()) return;
    if (const auto* start = Controller::StartSceneController::instance(); start && start->IsStarting) return;
    OpenPanel();
}

}  // namespace Amberlane::Menu
