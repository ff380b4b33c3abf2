#include "game/controller/InputController.h"

#include "engine/core/Input.h"
#include "game/controller/DirectionController.h"

namespace Amberlane::Controller {
namespace {

using engine::Input;
using engine::TouchPhase;

bool FirstTouchIs(TouchPhase phase) { return Input::touchCount() > 0 && Input::GetTouch(0).phase == phase; }

bool LastTouchWasTap() { return DirectionController::Direction() == Direction::none; }

}  // namespace

InputController& InputController::instance() {
    static InputController controller;
    return controller;
}

bool InputController::Left() const {
    return FirstTouchIs(TouchPhase::Stationary) || FirstTouchIs(TouchPhase::Moved);
}

bool InputController::LeftDown() const { return LastTouchWasTap() && FirstTouchIs(TouchPhase::Began); }

bool InputController::LeftDownForAnyDirection() const { return FirstTouchIs(TouchPhase::Began); }

// DirectionController has already sorted a touch that ends this frame, so this asks about
// the touch itself.
bool InputController::LeftUp() const { return LastTouchWasTap() && FirstTouchIs(TouchPhase::Ended); }

bool InputController::LeftUpForAnyDirection() const { return FirstTouchIs(TouchPhase::Ended); }

bool InputController::IsTouch() const { return Input::touchCount() != 0; }

engine::Vec3 InputController::InputPosition() const {
    if (Input::touchCount() == 0) return {};
    const engine::Vec2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
}

}  // namespace Amberlane::Controller
