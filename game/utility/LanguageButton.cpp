/*
 * Forwards a toggle's switch-on to the language page with this button's code. Awake subscribes to
 * the toggle beside it, and OnValueChanged is also registered as a handler, so a scene can wire it
 * by name.
 */
#include "game/utility/LanguageButton.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Toggle.h"
#include "game/ui/LanguageUI.h"

namespace Amberlane::Utility {
namespace {
const auto kReg = engine::Register<LanguageButton>("LanguageButton")
                      .Field("m_LanguageUI", &LanguageButton::m_LanguageUI)
                      .Field("m_LanguageCode", &LanguageButton::m_LanguageCode)
                      .Handler("OnValueChanged", &LanguageButton::OnValueChanged);
}  // namespace

void LanguageButton::Awake() {
    m_Toggle = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = m_Toggle.Get();
    if (!toggle) {
        engine::LogWarning("[LanguageButton] No toggle on " + gameObject().name());
        // With no toggle nothing is subscribed, and OnValueChanged then runs only if something
        // else calls it.
        return;
    }
    toggle->onValueChanged.AddListener(*this, [this](bool isOn) { OnValueChanged(isOn); });
}

void LanguageButton::OnValueChanged(bool isOn) {
    if (!isOn) return;
    if (UI::LanguageUI* page = m_LanguageUI.Get()) page->ChangeLanguage(m_LanguageCode);
}

}  // namespace Amberlane::Utility
