/*
 * Sets a text's font from the current language and remembers the language code it last showed.
 * Start does an unconditional refresh, while the language event and OnEnable go through
 * RefreshIfStale, which does nothing when the code is unchanged.
 */
#include "game/utility/UI_Font.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/controller/LanguageManager.h"
#include "game/utility/FontAssets.h"

namespace Amberlane::Utility {
namespace {
const auto kReg = engine::Register<UI_Font>("UI_Font").Field("text", &UI_Font::text);

}  // namespace

using Controller::LanguageManager;

void UI_Font::Awake() {
    if (!text) text = GetComponent<engine::Text>();
    if (!text) engine::LogWarning("[UI_Font] No text to set the font of on " + gameObject().name());
    LanguageManager::EventLanguageChanged().AddListener(*this, [this] {
        // While disabled the remembered code is left old on purpose, as that difference is what
        // OnEnable later detects.
        if (isActiveAndEnabled()) RefreshIfStale();
    });
}

// A text hidden during a change shows the new language as soon as it shows again.
void UI_Font::OnEnable() {
    // The first enable comes before Start, normally with no code stored yet, so the first refresh
    // is left to Start.
    if (!shownLanguage_.empty()) RefreshIfStale();
}

void UI_Font::Start() {
    shownLanguage_ = LanguageManager::CurrentLanguageCode();
    Refresh();
}

void UI_Font::RefreshIfStale() {
    const std::string code = LanguageManager::CurrentLanguageCode();
    if (code == shownLanguage_) return;
    shownLanguage_ = code;
    // Refresh is virtual, so a derived text redoes its own work on this path too.
    Refresh();
}

void UI_Font::ReloadFont() {
    if (!text) return;
    text->SetFont(LanguageManager::Language() == Language::Japanese ? FontAssets::HanaMin()
                                                                     : FontAssets::TaipeiSansTC());
}

}  // namespace Amberlane::Utility
