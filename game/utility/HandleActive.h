#pragma once
// Shows or hides a scene object held by a weak handle; a handle whose object is gone (or was
// never set) is left alone. Level scripts switch walls, stages and images this way.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Utility {

inline void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace Amberlane::Utility
