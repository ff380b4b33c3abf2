#pragma once
// Which way a finished touch went. A movement counts as a direction only when its dominant
// axis travels at least the controller's range; ties go to the vertical axis.
#include <cstdint>

namespace Amberlane::Controller {

enum class Direction : int32_t {
    none = 0,
    up = 1,
    down = 2,
    left = 3,
    right = 4,
};

}  // namespace Amberlane::Controller
