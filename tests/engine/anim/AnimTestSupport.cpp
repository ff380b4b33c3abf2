/*
 * Registers the probe component, so that scenes loaded by the tests can name its type, set its
 * four fields and reach its five handlers by name.
 */
#include "AnimTestSupport.h"

#include "engine/core/Registry.h"

namespace animtest {
namespace {
// Kept in a namespace-scope constant so that the registration runs with the binary's static
// initialisation.
const auto kReg = engine::Register<AnimProbe>("AnimProbe")
                      .Field("tag", &AnimProbe::tag)
                      .Field("speed", &AnimProbe::speed)
                      .Field("count", &AnimProbe::count)
                      .Field("tint", &AnimProbe::tint)
                      .Handler("Poke", &AnimProbe::Poke)
                      .Handler("Add", &AnimProbe::Add)
                      .Handler("Say", &AnimProbe::Say)
                      .Handler("Scale", &AnimProbe::Scale)
                      .Handler("Tick", &AnimProbe::Tick);
}  // namespace
}  // namespace animtest
