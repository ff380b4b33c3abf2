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

// How far a dial stands from its zero: |z| of its rotation as a unit quaternion, |sin(a / 2)|;
// 0 at zero and at every full turn, 1 half a turn round.
inline float DialTurn(float degrees) { return std::fabs(std::sin(degrees * 3.14159265358979f / 360.f)); }

}  // namespace Amberlane::Utility
