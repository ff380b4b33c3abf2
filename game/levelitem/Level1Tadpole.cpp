/*
 * Registers the component and its empty OnAnimationEnd by name, so the event finds a receiver.
 */
#include "game/levelitem/Level1Tadpole.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level1Tadpole>("Level1Tadpole").Handler("OnAnimationEnd", &Level1Tadpole::OnAnimationEnd);

}  // namespace
}  // namespace Amberlane::Level
