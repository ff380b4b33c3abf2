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
    if (engine::GameObject* ch = chLogo.Get()) ch->SetActive(chinese);
    if (engine::GameObject* en = enLogo.Get()) en->SetActive(!chinese);
}

void GameLogoUI::OnEnable() {
    if (languageListener_ == 0)
        languageListener_ = LanguageManager::EventLanguageChanged().AddListener([this] { SetLogo(); });
}

void GameLogoUI::OnDisable() {
    if (languageListener_ != 0) LanguageManager::EventLanguageChanged().RemoveListener(languageListener_);
    languageListener_ = 0;
}

void GameLogoUI::Start() { SetLogo(); }

}  // namespace Amberlane::UI
