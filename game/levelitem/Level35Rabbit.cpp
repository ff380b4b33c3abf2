/*
 * Raises and lowers a rabbit through one animator flag, which is also the sole record of its
 * state, as isUp reads it back.
 */
#include "game/levelitem/Level35Rabbit.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

const auto kRabbitReg = engine::Register<Level35Rabbit>("Level35Rabbit")
                            .Handler("OnUp", &Level35Rabbit::OnUp)
                            .Handler("OnDown", &Level35Rabbit::OnDown);

}  // namespace

void Level35Rabbit::Start() { anim = GetComponent<engine::Animator>(); }

void Level35Rabbit::OnUp() {
    // The lookup is repeated here so that a call arriving before Start still reaches the animator.
    if (!anim) anim = GetComponent<engine::Animator>();
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_UP, true);
}

void Level35Rabbit::OnDown() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_UP, false);
}

bool Level35Rabbit::isUp() {
    // Without an animator the rabbit counts as down.
    engine::Animator* a = anim ? anim.Get() : GetComponent<engine::Animator>();
    return a && a->GetBool(K_IS_UP);
}

}  // namespace Amberlane::Level
