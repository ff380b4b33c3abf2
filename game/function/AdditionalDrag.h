#pragma once
// Drag with a speed factor, movement along the object's own axes, and a one-way (ratchet)
// option on the x axis. A refused step moves nothing and keeps the last accepted pointer
// point, so the object follows again only once the pointer is back past it.
#include <cstdint>

#include "game/function/DragBase.h"

namespace Amberlane::Function {

class AdditionalDrag : public DragBase {
public:
    enum class Direction : int32_t { Positive = 0, Negative = 1 };

    bool useLocalPosition = false;  // move along the object's own axes; clamp the local position
    bool useMultiple = false;
    float multiple = 1;             // times the pointer's movement
    bool useLimitDirection = false; // one-way x; only with movementStatus onlyX
    Direction limitDirection = Direction::Positive;

protected:
    void HoldStep() override;
};

}  // namespace Amberlane::Function
