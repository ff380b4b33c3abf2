/*
 * Opens and closes the settings panel through a flag on its animator, and saves the volumes on the
 * way out.
 */
#include "game/ui/SettingUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "game/controller/LanguageManager.h"
#include "game/ui/AudioUI.h"
#include "game/ui/LanguageUI.h"

namespace Amberlane::UI {
namespace {
const auto kReg = UIBehaviour::Handlers(engine::Register<SettingUI>("SettingUI"))
                      .Field("anim", &SettingUI::anim)
                      .Field("audioUI", &SettingUI::audioUI)
                      .Handler("SaveSetting", &SettingUI::SaveSetting);
}  // namespace

// Returning true is what puts the panel on the manager's stack, whether or not there is an
// animator to move.
bool SettingUI::Show() {
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_OPEN, true);
    return true;
}

bool SettingUI::Hide() {
    SaveSetting();
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_OPEN, false);
    return true;
}

void SettingUI::SaveSetting() {
    if (AudioUI* audio = audioUI.Get()) audio->SaveSoundVolumeData();
}

void SettingUI::Awake() {
    Controller::LanguageManager::EventLanguageChanged().AddListener(*this, [this] {
        // Only an active panel renews its texts; an inactive one is left as it is.
        if (isActiveAndEnabled()) LanguageUI::ReloadKeyedTexts(gameObject());
    });
}

}  // namespace Amberlane::UI
