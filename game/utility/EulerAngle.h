#pragma once
// Angles as the engine's Euler z reads them, for the dials that compare one frame's facing
// with the last.
#include <cmath>

namespace Amberlane::Utility {

// degrees folded into [0, 360).
inline float EulerZ(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a < 0) a += 360.f;
    return a >= 360.f ? 0.f : a;
}

}  // namespace Amberlane::Utility
