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
    if (!FollowsLanguage()) return;
    LanguageManager::EventLanguageChanged().AddListener(*this, [this] {
        if (isActiveAndEnabled()) ReloadFont();
    });
}

void UI_Font::Start() { ReloadFont(); }

void UI_Font::ReloadFont() {
    if (!text) return;
    text->SetFont(LanguageManager::Language() == Language::Japanese ? FontAssets::HanaMin()
                                                                     : FontAssets::TaipeiSansTC());
}

}  // namespace Amberlane::Utility
