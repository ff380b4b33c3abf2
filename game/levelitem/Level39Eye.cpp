/*
 * Opens the eye with a sound and a trigger, then sends it to idle after a random wait.
 */
#include "game/levelitem/Level39Eye.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level39Eye>("Level39Eye").Field("anim", &Level39Eye::anim);

}  // namespace

void Level39Eye::Open() {
    engine::Audio::Play("L39_Open_Eye");
    engine::Animator* a = anim.Get();
    if (!a) return;
    a->SetTrigger(K_ON_OPEN);
    // The upper bound is left out, so the wait is 1 to 4 whole seconds.
    After(float(engine::Random::Range(1, 5)), [this] {
        if (engine::Animator* a = anim.Get()) a->SetTrigger(K_ON_IDLE);
    });
}

}  // namespace Amberlane::Level
