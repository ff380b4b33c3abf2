/*
 * Registers Button with its onClick field and forwards a click only while the button is active,
 * enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/SelectableFields.h"

namespace engine {

namespace {
Register<Button> gReg("Button");
const auto& kReg = SelectableFields(gReg).Field("onClick", &Button::onClick);
}  // namespace

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
