/*
 * Makes the component known to scenes and reloads it in two steps, first the font and then the
 * translation of key; without a text to write to, the second step is skipped.
 */
#include "game/function/Language_GetData_Text.h"

#include "engine/core/Registry.h"
#include "game/controller/LanguageManager.h"

namespace Amberlane::Function {
namespace {
const auto kReg = engine::Register<Language_GetData_Text>("Language_GetData_Text")
                      .Field("text", &Language_GetData_Text::text)
                      .Field("key", &Language_GetData_Text::key)
                      .Handler("ReloadMessage", &Language_GetData_Text::ReloadMessage);
}  // namespace

void Language_GetData_Text::ReloadMessage() {
    ReloadFont();
    if (text) text->SetText(Controller::LanguageManager::GetTranslation(key));
}

}  // namespace Amberlane::Function
