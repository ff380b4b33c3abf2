/*
 * Turns pointer edges into calls on the Clicked under the pointer. OnEnable starts a sequence that
 * calls ProcessTouch at the end of each frame. That first settles whether the touch began on the
 * interface, then runs its checks, each finding its target through HitTest.
 */
#include "game/controller/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Pick.h"
#include "game/controller/InputController.h"
#include "game/function/Clicked.h"
#include "game/utility/Layers.h"

namespace Amberlane::Controller {
namespace {

const auto kReg = engine::Register<PlayerController>("PlayerController").Field("_camera", &PlayerController::_camera);

}  // namespace

engine::Camera* PlayerController::Camera() {
    // The main camera is asked for only while the handle is empty, so a camera set beforehand
    // wins.
    if (!_camera) _camera = engine::Camera::main();
    return _camera.Get();
}

void PlayerController::OnEnable() { StartSequence(AtEveryFrameEnd()); }

engine::Sequence PlayerController::AtEveryFrameEnd() {
    // The loop has no exit of its own; co_await hands control back to the engine on each round.
    for (;;) {
        co_await engine::EndOfFrame();
        ProcessTouch();
    }
}

void PlayerController::ProcessTouch() {
    const InputController& input = InputController::instance();
    // Updated at a down edge only, so the answer lasts until the next down. A press on a button
    // that lifts over an object therefore reaches none of the checks below.
    if (input.LeftDownForAnyDirection()) {
        const engine::Vec3 p = input.InputPosition();
        pressOnInterface_ = engine::IsPointerBlocked({p.x, p.y});
    }
    if (pressOnInterface_) return;  // its down and its up alike, wherever it comes up
    // Each check casts again: a handler of an earlier one may have moved or switched off
    // colliders.
    if (input.LeftDown())
        if (auto* clicked = HitTest()) clicked->ClickDown();
    if (input.LeftDownForAnyDirection())
        if (auto* clicked = HitTest()) clicked->ClickDown_AnyDirection();
    if (input.LeftUp())
        if (auto* clicked = HitTest()) clicked->ClickUp();
    if (input.LeftUpForAnyDirection())
        if (auto* clicked = HitTest()) clicked->ClickUp_AnyDirection();
}

Function::Clicked* PlayerController::HitTest() {
    engine::Camera* cam = Camera();
    if (!cam) return nullptr;
    const engine::Vec3 p = InputController::instance().InputPosition();
    engine::GameObject* hit = engine::Pick({p.x, p.y}, LayerMask(kClickableLayer), kPickDistance, cam);
    // Null covers no camera, no hit and a hit object without a Clicked, so callers need a single
    // test.
    return hit ? hit->GetComponent<Function::Clicked>() : nullptr;
}

}  // namespace Amberlane::Controller
