#pragma once
// Moves its object with the pointer on one or both axes while its collider is held. The
// movement is relative, so the object keeps the point at which it was taken; nothing puts
// it back on release.
#include "game/function/DragBase.h"

namespace Amberlane::Function {

class Drag : public DragBase {
protected:
    void HoldStep() override;
};

}  // namespace Amberlane::Function
