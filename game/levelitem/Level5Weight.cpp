/*
 * Only registers the weight's two fields with the engine under their names; the weight has no
 * behaviour of its own.
 */
#include "game/levelitem/Level5Weight.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level5Weight>("Level5Weight")
                      .Field("currentStandName", &Level5Weight::currentStandName)
                      .Field("originalFollowTarget", &Level5Weight::originalFollowTarget);

}  // namespace
}  // namespace Amberlane::Level
