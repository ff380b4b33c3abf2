#pragma once
// One language toggle of the settings panel: switching it on asks the language page for its
// language; switching it off does nothing (the group switches the others off).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Toggle;
}

namespace Amberlane::UI {
class LanguageUI;
}

namespace Amberlane::Utility {

class LanguageButton : public engine::Component {
public:
    engine::Handle<UI::LanguageUI> m_LanguageUI;
    std::string m_LanguageCode;  // one of the sixteen codes, e.g. "pt-BR"
    engine::Handle<engine::Toggle> m_Toggle;  // the toggle on this object

    void OnValueChanged(bool isOn);

    void Awake() override;
};

}  // namespace Amberlane::Utility
