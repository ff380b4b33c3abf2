#pragma once
// Sends an event to the enabled components of an object. The list is taken first and each
// entry is checked again before its call, so a callback may destroy or disable anything.
// Lists are kept per nesting depth (a callback may cause another event), so steady frames
// allocate nothing.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::physics_detail {

template <class F>
void ForEachEnabledComponent(GameObject& object, F&& call) {
    static std::vector<std::vector<Handle<Component>>> lists;
    static size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    auto& list = lists[depth];
    list.clear();
    for (auto& c : object.components()) list.emplace_back(c.get());
    ++depth;
    for (size_t i = 0; i < lists[depth - 1].size(); ++i) {
        Component* c = lists[depth - 1][i].Get();  // by index: a nested event may grow `lists`
        if (c && c->isActiveAndEnabled()) call(*c);
    }
    lists[depth - 1].clear();
    --depth;
}

}  // namespace engine::physics_detail
