#include "game/ui/UIBehaviour.h"

#include "game/ui/UIManager.h"

namespace Amberlane::UI {

void UIBehaviour::ShowByClick() {
    UIManager::Get().ShowUI(*this);
}

void UIBehaviour::HideByClick() {
    UIManager::Get().HideUI(*this);
}

void UIBehaviour::OnDisable() {
    UIManager::Get().RemoveUI(*this);
}

// Destroying an object disables it first; this covers a component destroyed on its own.
void UIBehaviour::OnDestroy() {
    UIManager::Get().RemoveUI(*this);
}

}  // namespace Amberlane::UI
