#pragma once
// Lists of scene references that levels index by a running count.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace Amberlane::Utility {

// Entry i of a scene list, or null when the list is short or the object is gone.
template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int32_t i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].Get() : nullptr;
}

}  // namespace Amberlane::Utility
