#pragma once
// A game event's payload; the kind says which payload type it is.
#include "game/eventargs/GameEventType.h"

namespace Amberlane {

class IEventArgs {
public:
    virtual ~IEventArgs() = default;
    virtual GameEventType EventType() const = 0;
};

}  // namespace Amberlane
