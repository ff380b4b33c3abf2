#pragma once
// An on/off switch. A click flips it (in a group that allows no empty choice, clicking the
// one that is on keeps it on); its graphic (the checkmark) shows while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = false;
    Handle<Graphic> graphic;      // shown while on
    Handle<ToggleGroup> group;
    Event<bool> onValueChanged;

    void OnEnable() override;
    void OnDisable() override;

    bool IsOn() const { return isOn; }
    // Runs onValueChanged when the value changes; turning on switches the rest of the group off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    ToggleGroup* registeredGroup_ = nullptr;
};

}  // namespace engine
