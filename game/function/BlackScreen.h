#pragma once
// The black screen that joins two grounds of a level: tweens with one id fade it in (the
// level shows the next ground while it is covered) and, played backwards, lift it again.
#include <string>

#include "engine/core/Sequence.h"

namespace Amberlane::Function {

// Waits `coveredSeconds`, then plays every tween with `tweenId` backwards.
engine::Sequence LiftBlackScreen(float coveredSeconds, std::string tweenId);

}  // namespace Amberlane::Function
