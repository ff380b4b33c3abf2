#pragma once
// An interface text that shows the translation of its key, in the font of the language
// current on its first frame. It doesn't follow later changes: it shows the new language when
// it is created again (its scene reloads) or when ReloadMessage is called.
#include <string>

#include "game/utility/UI_Font.h"

namespace Amberlane::Function {

class Language_GetData_Text : public Utility::UI_Font {
public:
    std::string key;  // a term key, e.g. "Chapter/Name_1"

    void Start() override;

    // The font of the current language, then the text of key in it.
    void ReloadMessage();

protected:
    bool FollowsLanguage() const override { return false; }
};

}  // namespace Amberlane::Function
