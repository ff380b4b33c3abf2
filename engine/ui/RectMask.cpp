/*
 * Registers RectMask without fields; the component is a bare marker.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Registry.h"

namespace engine {

namespace {
const auto kReg = Register<RectMask>("RectMask");
}  // namespace

}  // namespace engine
