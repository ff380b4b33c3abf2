#include "game/controller/InputController.h"

#include "engine/core/Input.h"
#include "game/controller/DirectionController.h"

namespace Amberlane::Controller {
namespace {

using engine::Input;
using engine::TouchPhase;

bool FirstTouchIs(TouchPhase phase) { return Input::touchCount() > 0 && Input::GetTouch(0).phase == phase; }

// Edges, not phases: a touch put down and lifted within one frame has both.
bool FirstTouchPressed() {
    return Input::touchCount() > 0 && Input::GetTouch(0).pressed && Input::GetTouch(0).phase != TouchPhase::Cancelled;
}
bool FirstTouchReleased() { return Input::touchCount() > 0 && Input::GetTouch(0).released; }

bool LastTouchWasTap() { return DirectionController::Direction() == Direction::none; }

}  // namespace

InputController& InputController::instance() {
    static InputController controller;
    return controller;
}

bool InputController::Left() const {
    return FirstTouchIs(TouchPhase::Stationary) || FirstTouchIs(TouchPhase::Moved);
}

bool InputController::LeftDown() const { return LastTouchWasTap() && FirstTouchPressed(); }

bool InputController::LeftDownForAnyDirection() const { return FirstTouchPressed(); }

// DirectionController has already sorted a touch that ends this frame, so this asks about
// the touch itself.
bool InputController::LeftUp() const { return LastTouchWasTap() && FirstTouchReleased(); }

bool InputController::LeftUpForAnyDirection() const { return FirstTouchReleased(); }

bool InputController::IsTouch() const { return Input::touchCount() != 0; }

engine::Vec3 InputController::InputPosition() const {
    if (Input::touchCount() == 0) return {};
    const engine::Vec2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
}

}  // namespace Amberlane::Controller
