#pragma once
// The language page of the settings panel: one toggle per language in one group. On its
// first frame it switches on the current language's toggle; only two frames later does a
// toggle change the language, so opening the page never changes (or reports) anything.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/controller/Language.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace Amberlane::UI {

class LanguageUI : public engine::Component {
public:
    // In the order of the languages.
    engine::Handle<engine::Toggle> togChineseTraditional;
    engine::Handle<engine::Toggle> togChineseSimplified;
    engine::Handle<engine::Toggle> togEnglish;
    engine::Handle<engine::Toggle> togFrench;
    engine::Handle<engine::Toggle> togGerman;
    engine::Handle<engine::Toggle> togJapanese;
    engine::Handle<engine::Toggle> togKorean;
    engine::Handle<engine::Toggle> togRussian;
    engine::Handle<engine::Toggle> togPortuguese;
    engine::Handle<engine::Toggle> togItalian;
    engine::Handle<engine::Toggle> togSpanish;
    engine::Handle<engine::Toggle> togVietnamese;
    engine::Handle<engine::Toggle> togIndonesian;
    engine::Handle<engine::Toggle> togTurkish;
    engine::Handle<engine::Toggle> togThai;
    engine::Handle<engine::Toggle> togUkrainian;
    bool isInitialized = false;

    // Ignored until the page has settled after its first frame.
    void ChangeLanguage(const std::string& languageCode);
    engine::Toggle* ToggleOf(Language language) const;

    // Shows every keyed text under root (switched off or not) in the current language again.
    static void ReloadKeyedTexts(engine::GameObject& root);

    void Start() override;

private:
    engine::Sequence Initialize();
};

}  // namespace Amberlane::UI
