/*
 * Forwards each static call to the single UiSystem instance, which keeps the canvases, pointers
 * and focus.
 */
#include "engine/ui/UI.h"

#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Collects the canvases anew on every call, so the answer follows changes made since the last
// frame at the cost of a full walk.
GameObject* UI::RaycastTop(Vec2 screen) {
    auto& system = UiSystem::Instance();
    return system.Raycast(system.Collect(), screen, false).object;
}

bool UI::IsPointerOverBlockingUI(Vec2 screen) { return RaycastTop(screen) != nullptr; }

bool UI::IsPressOnUI(int pointerId) { return UiSystem::Instance().IsPressOnUI(pointerId); }

void UI::Draw(SDL_Renderer* renderer) { UiSystem::Instance().Draw(renderer); }

InputField* UI::FocusedField() { return UiSystem::Instance().focused(); }

void UI::SetFocusedField(InputField* field) { UiSystem::Instance().SetFocused(field); }

void UI::SetWorldRaycaster(WorldRaycaster raycaster) { UiSystem::Instance().SetWorldRaycaster(std::move(raycaster)); }

}  // namespace engine
