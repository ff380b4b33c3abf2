#pragma once
// An event whose listeners receive one object (a drop target, say); scenes wire it like any
// other event, and a handler taking an object gets the one passed.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Amberlane::Function {

using TransformEvent = engine::Event<engine::GameObject*>;

}  // namespace Amberlane::Function
