#pragma once
// An interface text that shows the translation of its key in the font of the current
// language, and follows every change of language the way its font does.
#include <string>

#include "game/utility/UI_Font.h"

namespace Amberlane::Function {

class Language_GetData_Text : public Utility::UI_Font {
public:
    std::string key;  // a term key, e.g. "Chapter/Name_1"

    // The font of the current language, then the text of key in it.
    void ReloadMessage();

protected:
    void Refresh() override { ReloadMessage(); }
};

}  // namespace Amberlane::Function
