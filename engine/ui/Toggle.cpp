/*
 * Holds an on/off value, shows it through the alpha of a graphic and keeps it in step with a
 * ToggleGroup. Clicks and setters meet in Set, which may refuse to switch off; otherwise it stores
 * the value, updates the graphic, has the group switch the others off and runs the event last.
 * registeredGroup_ is the group joined while enabled, whereas group remembers the choice across
 * disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/SelectableFields.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
Register<Toggle> gReg("Toggle");
const auto& kReg = SelectableFields(gReg)
                       .Field("isOn", &Toggle::isOn)
                       .Field("graphic", &Toggle::graphic)
                       .Field("group", &Toggle::group)
                       .Field("onValueChanged", &Toggle::onValueChanged)
                       .Handler("SetIsOn", &Toggle::SetIsOn)
                       .Handler("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}  // namespace

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(group.Get());
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (registeredGroup_) registeredGroup_->Unregister(*this);
    registeredGroup_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (registeredGroup_ && registeredGroup_ != newGroup) registeredGroup_->Unregister(*this);
    registeredGroup_ = nullptr;
    group = Handle<ToggleGroup>(newGroup);
    // A disabled toggle only remembers the group; OnEnable comes back through here to join it.
    if (newGroup && isActiveAndEnabled()) {
        newGroup->Register(*this);
        registeredGroup_ = newGroup;
        if (isOn) newGroup->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (isOn == on) return;
    ToggleGroup* g = registeredGroup_;
    // The group keeps one on unless it may be empty.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggle() == this) {
        bool othersOn = false;
        for (auto& t : g->toggles())
            if (t.Get() && t.Get() != this && t->isOn) othersOn = true;
        // With A the only one on, switching A off is refused. It goes off when B is turned on,
        // because NotifyToggleOn writes isOn without coming through here.
        if (!othersOn) return;
    }
    isOn = on;
    ShowGraphic();
    // Runs the listeners of the others even when notify is false, which silences only this toggle.
    if (on && g) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        Color c = g->crossFadeColor();
        c.a = isOn ? 1.f : 0.f;
        g->SetCrossFadeColor(c);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine
