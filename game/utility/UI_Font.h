#pragma once
// Gives an interface text the font of the current language, and follows every change of
// language while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Amberlane::Utility {

class UI_Font : public engine::Component {
public:
    engine::Handle<engine::Text> text;  // the text on this object when the scene leaves it empty

    void Awake() override;
    void Start() override;

protected:
    // HanaMin for Japanese, TaipeiSansTC for every other language.
    void ReloadFont();
    // False for a text that keeps the language of its first frame.
    virtual bool FollowsLanguage() const { return true; }
};

}  // namespace Amberlane::Utility
