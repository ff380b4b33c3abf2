#include "game/ui/UIBehaviour.h"

#include "game/ui/UIManager.h"

namespace Amberlane::UI {

void UIBehaviour::ShowByClick() {
    if (UIManager* manager = UIManager::Instance()) manager->ShowUI(*this);
}

void UIBehaviour::HideByClick() {
    if (UIManager* manager = UIManager::Instance()) manager->HideUI(*this);
}

void UIBehaviour::OnDisable() {
    if (UIManager* manager = UIManager::Instance()) manager->RemoveUI(*this);
}

// Destroying an object disables it first; this covers a component destroyed on its own.
void UIBehaviour::OnDestroy() {
    if (UIManager* manager = UIManager::Instance()) manager->RemoveUI(*this);
}

}  // namespace Amberlane::UI
