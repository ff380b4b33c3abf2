/*
 * Writes the prefix and the application's version into the text that Awake finds beside it;
 * without a text, Start changes nothing.
 */
#include "game/ui/UI_Version.h"

#include "engine/app/Application.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UI_Version>("UI_Version");
}  // namespace

void UI_Version::Awake() { text = GetComponent<engine::Text>(); }

void UI_Version::Start() {
    if (engine::Text* t = text.Get()) t->SetText(kPrefix + engine::Application::version());
}

}  // namespace Amberlane::UI
