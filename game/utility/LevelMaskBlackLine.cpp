/*
 * Hides its object at Start unless the screen is wide enough.
 */
#include "game/utility/LevelMaskBlackLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"

namespace Amberlane::Utility {
namespace {

const auto kReg = engine::Register<LevelMaskBlackLine>("LevelMaskBlackLine");

}  // namespace

void LevelMaskBlackLine::Start() {
    const int height = engine::Screen::height;
    // Whole-number division drops the fraction: 1920 by 1080 gives 1 and hides the mask, 2400 by
    // 1080 gives 2 and keeps it. The height test comes first so that a zero never divides.
    const bool wide = height > 0 && engine::Screen::width / height > 1;
    if (!wide) gameObject().SetActive(false);
}

}  // namespace Amberlane::Utility
