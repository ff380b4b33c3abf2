/*
 * Records the logger switch and passes it to the log console, which is shown only when switching
 * on.
 */
#include "game/controller/DeveloperManager.h"

#include "engine/console/LogConsole.h"

namespace Amberlane::Controller {

void DeveloperManager::SetLogger(bool value) {
    isLogger_ = value;
    auto& console = engine::LogConsole::Instance();
    console.SetLogButtonEnabled(value);
    if (value) console.Show();
}

}  // namespace Amberlane::Controller
