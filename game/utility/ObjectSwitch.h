#pragma once
// Shows or hides a scene object a script holds by handle; nothing happens once it is gone.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Utility {

inline void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace Amberlane::Utility
