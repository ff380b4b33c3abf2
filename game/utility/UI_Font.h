#pragma once
// Gives an interface text the font of the current language, and follows every change of
// language: at once while it is enabled, and when it is enabled again after one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Amberlane::Utility {

class UI_Font : public engine::Component {
public:
    engine::Handle<engine::Text> text;  // the text on this object when the scene leaves it empty

    void Awake() override;
    void OnEnable() override;
    void Start() override;

protected:
    // HanaMin for Japanese, TaipeiSansTC for every other language.
    void ReloadFont();
    // What a change of language redoes; a keyed text also takes its new words.
    virtual void Refresh() { ReloadFont(); }

private:
    void RefreshIfStale();
    std::string shownLanguage_;  // the language code last shown; empty before the first frame
};

}  // namespace Amberlane::Utility
