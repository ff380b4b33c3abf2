/*
 * Marks its object in Awake to outlive scene loads, so adding the component is enough.
 */
#include "game/utility/KeepAlive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace Amberlane::Utility {
namespace {
const auto kReg = engine::Register<KeepAlive>("KeepAlive");
}  // namespace

void KeepAlive::Awake() { gameObject().DontDestroyOnLoad(); }

}  // namespace Amberlane::Utility
