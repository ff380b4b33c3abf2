#pragma once
// Gives an interface text the font of the current language, and follows every change of
// language while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Amberlane::Utility {

class UI_Font : public engine::Component {
public:
    engine::Handle<engine::Text> text;  // the text on this object when the scene leaves it empty

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    // HanaMin for Japanese, TaipeiSansTC for every other language.
    void ReloadFont();

private:
    engine::ListenerToken languageListener_ = 0;
};

}  // namespace Amberlane::Utility
