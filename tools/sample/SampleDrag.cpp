/*
 * Drags an object by mouse events: the press stores an offset, and each drag event and the release
 * add it to the pointer's world position and pass the sum to MoveTo.
 */
#include "tools/sample/SampleDrag.h"

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace sample {

namespace {
const auto kReg = engine::Register<SampleDrag>("SampleDrag").Field("dragging", &SampleDrag::dragging);
}  // namespace

engine::Vec2 SampleDrag::PointerWorld() const {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 screen = engine::Input::mousePosition();
    // Without a main camera the pointer counts as lying on the object, so a press stores a zero
    // grip.
    if (!cam) return transform().position().xy();
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

void SampleDrag::MoveTo(engine::Vec2 world) {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->MovePosition(world);
        return;
    }
    transform().SetPosition({world.x, world.y, transform().position().z});
}

void SampleDrag::OnMouseDown() {
    dragging = true;
    // Object x 5 and pointer 4 store 1, so a pointer at 7 puts the object at 8.
    grip_ = transform().position().xy() - PointerWorld();
}

void SampleDrag::OnMouseDrag() {
    if (dragging) MoveTo(PointerWorld() + grip_);
}

void SampleDrag::OnMouseUp() {
    if (dragging) MoveTo(PointerWorld() + grip_);
    dragging = false;
}

}  // namespace sample
