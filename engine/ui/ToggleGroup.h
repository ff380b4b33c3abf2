#pragma once
// Toggles that exclude each other: at most one is on, and with allowSwitchOff false exactly
// one (the first registered is switched on if none is when the group starts).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Start() override;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Switches every other toggle of the group off (with their events).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

private:
    void EnsureValidState();
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
