/*
 * Links the language toggles to the language manager and lets other panels refresh their texts. At
 * start, Initialize switches on the toggle of the current language, and ChangeLanguage ignores
 * calls until isInitialized is set two frames later. From then on a language code goes straight to
 * the manager. ReloadKeyedTexts stands apart from this: it is static and uses none of the toggles.
 */
#include "game/ui/LanguageUI.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Toggle.h"
#include "game/controller/LanguageManager.h"
#include "game/function/Language_GetData_Text.h"

namespace Amberlane::UI {
namespace {

using Toggles = std::array<engine::Handle<engine::Toggle> LanguageUI::*, kLanguageCount>;

// The fields by language value.
constexpr Toggles kToggles{
    &LanguageUI::togChineseTraditional, &LanguageUI::togChineseSimplified, &LanguageUI::togEnglish,
    &LanguageUI::togFrench,             &LanguageUI::togGerman,            &LanguageUI::togJapanese,
    &LanguageUI::togKorean,             &LanguageUI::togRussian,           &LanguageUI::togPortuguese,
    &LanguageUI::togItalian,            &LanguageUI::togSpanish,           &LanguageUI::togVietnamese,
    &LanguageUI::togIndonesian,         &LanguageUI::togTurkish,           &LanguageUI::togThai,
    &LanguageUI::togUkrainian,
};

const auto kReg = engine::Register<LanguageUI>("LanguageUI")
                      .Field("togChineseTraditional", &LanguageUI::togChineseTraditional)
                      .Field("togChineseSimplified", &LanguageUI::togChineseSimplified)
                      .Field("togEnglish", &LanguageUI::togEnglish)
                      .Field("togFrench", &LanguageUI::togFrench)
                      .Field("togGerman", &LanguageUI::togGerman)
                      .Field("togJapanese", &LanguageUI::togJapanese)
                      .Field("togKorean", &LanguageUI::togKorean)
                      .Field("togRussian", &LanguageUI::togRussian)
                      .Field("togPortuguese", &LanguageUI::togPortuguese)
                      .Field("togItalian", &LanguageUI::togItalian)
                      .Field("togSpanish", &LanguageUI::togSpanish)
                      .Field("togVietnamese", &LanguageUI::togVietnamese)
                      .Field("togIndonesian", &LanguageUI::togIndonesian)
                      .Field("togTurkish", &LanguageUI::togTurkish)
                      .Field("togThai", &LanguageUI::togThai)
                      .Field("togUkrainian", &LanguageUI::togUkrainian)
                      .Handler("ChangeLanguage", &LanguageUI::ChangeLanguage);

}  // namespace

engine::Toggle* LanguageUI::ToggleOf(Language language) const {
    const int index = static_cast<int>(language);
    // The value is used as an index into kToggles, so it is checked at both ends. Callers get null
    // for an unknown language as well as for a toggle that isn't assigned.
    if (index < 0 || index >= kLanguageCount) return nullptr;
    // The table holds pointers to members, so this object supplies the handle: value 2 selects
    // togEnglish. The order of kToggles must follow the language values, and a new language needs
    // its entry there, because a missing one would be a null member pointer.
    return (this->*kToggles[size_t(index)]).Get();
}

void LanguageUI::ChangeLanguage(const std::string& languageCode) {
    // Without this test, switching on the toggle in Initialize could come back here as if the
    // player had chosen a language.
    if (isInitialized) Controller::LanguageManager::SetLanguageCode(languageCode);
}

void LanguageUI::Start() { StartSequence(Initialize()); }

engine::Sequence LanguageUI::Initialize() {
    const Language current = Controller::LanguageManager::Language();
    if (engine::Toggle* toggle = ToggleOf(current)) toggle->SetIsOn(true);  // ignored: not settled yet
    else engine::LogWarning("[LanguageUI] No toggle for " + std::string(LanguageName(current)));
    // Two frames pass before changes count, which leaves time for toggle events raised at start-up
    // to arrive and be ignored.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    isInitialized = true;
}

// Covers only the texts under the given root. Panels call it as they open, so they show the
// current language without listening for changes themselves.
void LanguageUI::ReloadKeyedTexts(engine::GameObject& root) {
    for (auto* text : root.GetComponentsInChildren<Function::Language_GetData_Text>(true)) text->ReloadMessage();
}

}  // namespace Amberlane::UI
