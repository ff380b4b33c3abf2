#pragma once
// Whether an event has anyone to call: a call wired in the scene or a listener added in
// code. Components that treat an unwired event as missing ask this.
#include "engine/core/Event.h"

namespace Amberlane::Utility {

template <class... Args>
bool IsWired(const engine::Event<Args...>& event) {
    return event.PersistentCount() > 0 || event.ListenerCount() > 0;
}

}  // namespace Amberlane::Utility
