#pragma once
// The pointer as the tap dispatch sees it: edges of the first touch of the engine's list.
// The plain "Left" edges only count when the previous finished touch was a tap (no swipe);
// the "ForAnyDirection" ones always do. A cancelled touch is neither a begin nor an end. A
// touch put down and lifted within one frame gives both edges in that frame, and as it has
// been sorted by then, its own down counts as after a tap.
#include "engine/base/Math.h"

namespace Amberlane::Controller {

class InputController {
public:
    // Created on first use and kept for the run.
    static InputController& instance();

    bool Left() const;                     // the first touch is held (stationary or moved)
    bool LeftDown() const;                 // it began, and the last touch was a tap
    bool LeftDownForAnyDirection() const;  // it began
    bool LeftUp() const;                   // it ended, and it was a tap
    bool LeftUpForAnyDirection() const;    // it ended
    bool IsTouch() const;                  // any touch is down

    // The first touch's screen point (pixels, origin lower left, z = 0); zero without one.
    engine::Vec3 InputPosition() const;

private:
    InputController() = default;
};

}  // namespace Amberlane::Controller
