/*
 * Switches the other toggles of a list off when one goes on, and picks one at Start when an empty
 * choice is not allowed. Toggles add and remove themselves as they are enabled and disabled, and
 * call NotifyToggleOn once their own isOn is set. Loops that run listeners walk a copy of the
 * list, which may change under them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
const auto kReg = Register<ToggleGroup>("ToggleGroup")
                      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
                      .Handler("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}  // namespace

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle& toggle) {
    for (auto& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Handles whose toggle is gone are dropped along the way.
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Copies: switching a toggle off runs its listeners, which may change the group.
    const std::vector<Handle<Toggle>> others = toggles_;
    for (auto& t : others)
        if (Toggle* other = t.Get(); other && other != &toggle && other->isOn) {
            // The value and the graphic change before the listener runs, so it sees the toggle
            // already off.
            other->isOn = false;
            other->ShowGraphic();
            other->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& t : toggles_)
        if (Toggle* toggle = t.Get(); toggle && toggle->isOn) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Without this, Toggle::Set would refuse to switch off the last one. The group can thus end up
    // empty even when allowSwitchOff is false.
    allowSwitchOff = true;
    const std::vector<Handle<Toggle>> all = toggles_;
    for (auto& t : all)
        if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    // Must come first, because front() below is used without a null check.
    std::erase_if(toggles_, [](const Handle<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

}  // namespace engine
