#include "game/menu/MenuPainting.h"

#include "game/ui/UIBehaviour.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"
#include "game/controller/InputController.h"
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

void MenuPainting::Update() {
    const Controller::InputController& input = Controller::InputController::instance();
    if (!input.LeftDownForAnyDirection()) return;
    const engine::Vec3 at = input.InputPosition();
    pressOnButton_ = false;
    for (engine::GameObject* o = engine::UI::RaycastTop({at.x, at.y}); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o->GetComponent<engine::Selectable>()) {
            pressOnButton_ = true;
            break;
        }
}

void MenuPainting::OpenPanel() {
    UI::UIBehaviour* panel = ui.Get();
    if (!panel) engine::LogWarning("[MenuPainting] \"" + gameObject().Path() + "\" has no panel to open");
    else UI::UIManager::Get().ShowUI(*panel);
}

void MenuPainting::OnClick() {
    if (IsPanelOpen() || !IsOwnTap()) return;
    if (const auto* start = Controller::StartSceneController::instance(); start && start->IsStarting) return;
    OpenPanel();
}

}  // namespace Amberlane::Menu
