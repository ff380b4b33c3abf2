/*
 * Copies the boot controller's load progress into the bar's image on each update, keeping no
 * progress of its own.
 */
#include "game/ui/UI_LoadingBar.h"

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "game/controller/InitializationController.h"

namespace Amberlane::UI {
namespace {
const auto kReg = engine::Register<UI_LoadingBar>("UI_LoadingBar")
                      .Field("initialization", &UI_LoadingBar::initialization)
                      .Field("fill", &UI_LoadingBar::fill);
}  // namespace

void UI_LoadingBar::Update() {
    auto* boot = initialization.Get();
    auto* image = fill.Get();
    // Until both handles resolve, the fill keeps its last amount.
    if (boot && image) image->SetFillAmount(boot->LoadProgress());
}

}  // namespace Amberlane::UI
