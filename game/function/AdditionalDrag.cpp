/*
 * Moves a held object by the pointer's travel since the last accepted point. HoldStep scales that
 * travel, keeps the permitted axes, turns it into the object's own axes if asked, and may refuse
 * it before moving and clamping. FinishHoldStep closes only accepted steps.
 */
#include "game/function/AdditionalDrag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

using engine::Vec3;

const bool kDirectionNames =
    engine::RegisterEnum<AdditionalDrag::Direction>({{"Positive", 0}, {"Negative", 1}});

engine::Register<AdditionalDrag> Registration() {
    engine::Register<AdditionalDrag> r("AdditionalDrag");
    r.Field("useLocalPosition", &AdditionalDrag::useLocalPosition)
        .Field("useMultiple", &AdditionalDrag::useMultiple)
        .Field("multiple", &AdditionalDrag::multiple)
        .Field("useLimitDirection", &AdditionalDrag::useLimitDirection)
        .Field("limitDirection", &AdditionalDrag::limitDirection);
    // The registration is a named object so that DragFields can add to it before it is stored.
    DragFields(r);
    return r;
}
const auto kReg = Registration();

}  // namespace

void AdditionalDrag::HoldStep() {
    const Vec3 p = PointerWorldPoint();
    // Records the raw pointer travel, before the factor: from x 2 to 2.5 it holds 0.5, while a
    // multiple of 2 makes dx 1.
    _movementAmount = p - offset;
    const float m = useMultiple ? multiple : 1.f;
    const float dx = (p.x - offset.x) * m;
    const float dy = (p.y - offset.y) * m;
    const float dz = movementStatus == MoveStatus::xAndY && !useLocalPosition ? (p.z - offset.z) * m : 0.f;
    Vec3 step;
    switch (movementStatus) {
        case MoveStatus::xAndY: step = {dx, dy, dz}; break;
        case MoveStatus::onlyX: step = {dx, 0, 0}; break;
        case MoveStatus::onlyY: step = {0, dy, 0}; break;
    }
    engine::Transform& t = transform();
    // For an object turned by 90 degrees, an onlyX step therefore runs along world y.
    if (useLocalPosition) step = Vec3(engine::Rotate(step.xy(), t.rotation()), step.z);  // turn only
    const Vec3 current = t.position();
    const Vec3 proposed = current + step;

    if (useLimitDirection && movementStatus == MoveStatus::onlyX) {
        // Compared where the movement is measured: along the parent's x when moving in the
        // object's own axes (the same as world x for a parent at the origin), else world x.
        float difference = proposed.x - current.x;
        if (useLocalPosition) {
            const engine::Transform* parent = t.parent();
            const Vec3 proposedLocal = parent ? parent->InverseTransformPoint(proposed) : proposed;
            difference = proposedLocal.x - t.localPosition().x;
        }
        // Returning here skips FinishHoldStep, so offset stays put. With Positive, a factor of 1
        // and offset.x at 5, a pointer at 3 or 4 is refused, and 6 moves the object by 1.
        if (limitDirection == Direction::Negative && difference > 0) return;
        if (limitDirection == Direction::Positive && difference < 0) return;
    }

    t.SetPosition(proposed);
    if (useMoveLimit) {
        // The clamp reads the position back after the move, so in local mode the limits apply to
        // the new local coordinates.
        Vec3 clamped = useLocalPosition ? t.localPosition() : t.position();
        ClampPosition(clamped);
        if (useLocalPosition) t.SetLocalPosition(clamped);
        else t.SetPosition(clamped);
    }
    FinishHoldStep(p);
}

}  // namespace Amberlane::Function
