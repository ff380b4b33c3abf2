/*
 * Turns a held handle towards the pointer and passes its clockwise steps on to the wheel and the
 * small hand. A press asks for a fresh reference angle, drag frames measure from the angle before,
 * and the release lines the handle up with the wheel again.
 */
#include "game/levelitem/Level33Pointer.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "game/utility/EulerAngle.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level33Pointer>("Level33Pointer")
                      .Field("target", &Level33Pointer::target)
                      .Field("pointer_Hor", &Level33Pointer::pointer_Hor)
                      .Field("onValueChange", &Level33Pointer::onValueChange);

// A step further back than this is the handle crossing 0/360 forwards, not a clockwise turn.
constexpr float kSeamJump = -150.f;
constexpr float kHourRatio = 12.f;

}  // namespace

void Level33Pointer::Awake() { cam = engine::Camera::main(); }

void Level33Pointer::OnMouseDown() { recordOffset = true; }

void Level33Pointer::OnMouseDrag() {
    if (!cam) cam = engine::Camera::main();
    engine::GameObject* wheel = target.Get();
    if (!cam || !wheel) return;
    const engine::Vec2 mouse = engine::Input::mousePosition();
    const engine::Vec3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, kPointerDepth});
    const engine::Vec3 pivot = wheel->transform().position();
    const float dx = w.x - pivot.x, dy = w.y - pivot.y;
    // Zero degrees points up and angles grow counterclockwise, so a pointer straight to the right
    // gives -90. Exactly on the pivot there is no direction, and the handle keeps its angle.
    if (dx != 0 || dy != 0) transform().SetRotation(std::atan2(-dx, dy) * engine::kRadToDeg);
    const float z = Utility::EulerZ(transform().rotation());
    // The first drag frame after a press measures 0, so grabbing the handle does not turn the
    // wheel.
    if (recordOffset) {
        offset = z;
        recordOffset = false;
    }
    moveDistance_ = z - offset;
    // From 200 to 190 is -10 and drives the wheel; from 350 to 5 is -345, a forward crossing, and
    // does not.
    isValueChange_ = moveDistance_ < 0 && moveDistance_ > kSeamJump;
    if (isValueChange_) {
        // Listeners run before the wheel turns: moveDistance() is already this frame's step, but
        // the wheel still has its old rotation.
        onValueChange.Invoke();
        wheel->transform().SetRotation(wheel->transform().rotation() + moveDistance_);
        if (engine::GameObject* hour = pointer_Hor.Get())
            hour->transform().SetRotation(hour->transform().rotation() + moveDistance_ / kHourRatio);
    }
    offset = z;
}

void Level33Pointer::OnMouseUp() {
    if (engine::GameObject* wheel = target.Get()) transform().SetRotation(wheel->transform().rotation());
    isValueChange_ = false;
}

}  // namespace Amberlane::Level
