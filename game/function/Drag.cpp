/*
 * Supplies the movement for a held drag: the pointer's distance from offset is added to the
 * position on the axes that movementStatus allows.
 */
#include "game/function/Drag.h"

#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

engine::Register<Drag> Registration() {
    // DragFields takes the builder by name, so it needs a local before the result becomes the
    // constant below.
    engine::Register<Drag> r("Drag");
    DragFields(r);
    return r;
}
const auto kReg = Registration();

}  // namespace

void Drag::HoldStep() {
    const engine::Vec3 p = PointerWorldPoint();
    _movementAmount = p - offset;
    engine::Vec3 position = transform().position();
    switch (movementStatus) {
        case MoveStatus::xAndY: position += _movementAmount; break;
        case MoveStatus::onlyX: position.x += _movementAmount.x; break;
        case MoveStatus::onlyY: position.y += _movementAmount.y; break;
    }
    // Limits the finished position, before the transform sees it.
    if (useMoveLimit) ClampPosition(position);
    transform().SetPosition(position);
    FinishHoldStep(p);
}

}  // namespace Amberlane::Function
