/*
 * Passes the boy's cues on to his animator as triggers and scales him with a tween.
 */
#include "game/levelitem/Level54Boy.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level54Boy>("Level54Boy")
                      .Field("anim", &Level54Boy::anim)
                      .Handler("TurnBlack", &Level54Boy::TurnBlack)
                      .Handler("ShowRedEye", &Level54Boy::ShowRedEye);

}  // namespace

void Level54Boy::TurnBlack() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_BLACK);
}

void Level54Boy::ShowRedEye() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_RED_EYE);
    // Plays even when there is no animator.
    engine::Audio::Play("DarkTransition");
}

void Level54Boy::Amplify(float dur, float delay) {
    // The target is a scale of 1, not a factor, so he grows only from a smaller scale. Amplify(2,
    // 1) ends three seconds after the call.
    engine::Tween::Scale(transform(), 1.f, dur).SetDelay(delay).SetEase(engine::Ease::InOutSine);
}

}  // namespace Amberlane::Level
