/*
 * Picks one of two logo objects by the current language. Start makes the first choice and the
 * language event repeats it, both through SetLogo.
 */
#include "game/ui/GameLogoUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/controller/LanguageManager.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<GameLogoUI>("GameLogoUI")
                      .Field("chLogo", &GameLogoUI::chLogo)
                      .Field("enLogo", &GameLogoUI::enLogo)
                      .Handler("SetLogo", &GameLogoUI::SetLogo);
}  // namespace

using Controller::LanguageManager;

void GameLogoUI::SetLogo() {
    const Language language = LanguageManager::Language();
    const bool chinese = language == Language::ChineseTraditional || language == Language::ChineseSimplified;
    // Both objects are set on every call, from opposite values, so a switch from English to
    // Chinese also hides the Latin logo.
    if (engine::GameObject* ch = chLogo.Get()) ch->SetActive(chinese);
    if (engine::GameObject* en = enLogo.Get()) en->SetActive(!chinese);
}

void GameLogoUI::Awake() {
    LanguageManager::EventLanguageChanged().AddListener(*this, [this] {
        if (isActiveAndEnabled()) SetLogo();
    });
}

void GameLogoUI::Start() { SetLogo(); }

}  // namespace Amberlane::UI
