/*
 * Holds the cover for a while, then reverses the fade; the coroutine owns its id, which it needs
 * after the wait.
 */
#include "game/function/BlackScreen.h"

#include "engine/tween/Tweens.h"

namespace Amberlane::Function {

engine::Sequence LiftBlackScreen(float coveredSeconds, std::string tweenId) {
    co_await engine::Wait(coveredSeconds);
    engine::Tweens::PlayBackwards(tweenId);
}

}  // namespace Amberlane::Function
