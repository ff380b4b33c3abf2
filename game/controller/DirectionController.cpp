/*
 * Turns raw touch positions into two shared results: the direction of the last finished touch and
 * the running direction of the current one. Update calls MobileInput each frame, which notes where
 * a touch begins, sorts it with GetDirection when it ends, and in between measures movement from
 * an anchor that follows the finger. Both results are static, so they stay as they are while
 * nothing touches the screen.
 */
#include "game/controller/DirectionController.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Registry.h"

namespace Amberlane::Controller {
namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// The numbers repeat the values of the Direction enum, so the two must change together.
const bool kDirectionNames = engine::RegisterEnum<Direction>(
    {{"none", 0}, {"up", 1}, {"down", 2}, {"left", 3}, {"right", 4}});

const auto kReg = engine::Register<DirectionController>("DirectionController")
                      .Field("range", &DirectionController::range)
                      .Field("startPos", &DirectionController::startPos)
                      .Field("immediateStart", &DirectionController::immediateStart);

bool IsZero(Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// With a range of 30, going from (100, 100) to (140, 90) gives dx 40 and dy 10, so right; to (100,
// 129) gives none, while (100, 130) just reaches the range and gives up, as y grows upwards.
Direction DirectionController::GetDirection(Vec2 startPos, Vec2 endPos, float range) {
    const float dx = std::fabs(startPos.x - endPos.x);
    const float dy = std::fabs(startPos.y - endPos.y);
    if (dx > dy) {
        if (dx < range) return Controller::Direction::none;
        return startPos.x > endPos.x ? Controller::Direction::left : Controller::Direction::right;
    }
    // A tie goes to the vertical axis.
    if (dy < range) return Controller::Direction::none;
    return startPos.y > endPos.y ? Controller::Direction::down : Controller::Direction::up;
}

Direction DirectionController::HandDirection(Vec2 startPos, Vec2 endPos) const {
    return GetDirection(startPos, endPos, range);
}

Direction DirectionController::ImmediateDirectionHandle(Vec2 startPos, Vec2 endPos) {
    // Without this check equal points would fall through both comparisons and come out as up.
    if (startPos == endPos) return Controller::Direction::none;
    const float dx = std::fabs(startPos.x - endPos.x);
    const float dy = std::fabs(startPos.y - endPos.y);
    if (dx > dy) return startPos.x > endPos.x ? Controller::Direction::left : Controller::Direction::right;
    return startPos.y > endPos.y ? Controller::Direction::down : Controller::Direction::up;
}

void DirectionController::Update() { MobileInput(); }

void DirectionController::MobileInput() {
    if (Input::touchCount() == 0) return;
    // With two or more fingers down, begins and ends are not sorted.
    if (Input::touchCount() == 1) {
        const engine::Touch& touch = Input::GetTouch(0);
        // Both in one frame for a touch put down and lifted within it.
        if (touch.pressed) {
            startPos = touch.pressPosition;
            immediateStart = Vec3(touch.pressPosition, 0);
        }
        // Tested after the press, so a touch that begins and ends in one frame is measured from
        // its own start. A cancelled touch is sorted too.
        if (touch.released || touch.phase == TouchPhase::Cancelled) {
            immediateStart = {};
            _direction = HandDirection(startPos, touch.position);
        }
    }
    // A zero anchor means no running touch; a touch that just ended stops here and leaves the last
    // running direction in place.
    if (IsZero(immediateStart)) return;
    const Vec2 now = Input::GetTouch(0).position;
    _immediateDirection = HandDirection(immediateStart.xy(), now);
    // The anchor moves only once the range is reached, so slow movement adds up. With a range of
    // 30 and an anchor at x 100, x 120 gives none, then x 131 gives right and becomes the new
    // anchor.
    if (_immediateDirection != Controller::Direction::none) immediateStart = Vec3(now, 0);
}

void DirectionController::MouseInput() {
    const Vec2 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        startPos = pointer;
        immediateStart = Vec3(pointer, 0);
    }
    // Unlike the touch path, a release also sets the running direction back to none.
    if (Input::GetMouseButtonUp(0)) {
        _direction = HandDirection(startPos, pointer);
        immediateStart = {};
        _immediateDirection = Controller::Direction::none;
    }
    if (IsZero(immediateStart)) return;
    if (pointer != immediateStart.xy()) {
        // No range applies here: any movement since the last frame gives a direction, and the
        // anchor follows at once.
        _immediateDirection = ImmediateDirectionHandle(immediateStart.xy(), pointer);
        immediateStart = Vec3(pointer, 0);
    } else {
        _immediateDirection = Controller::Direction::none;
    }
}

void DirectionController::ResetDirections() {
    _direction = Controller::Direction::none;
    _immediateDirection = Controller::Direction::none;
}

}  // namespace Amberlane::Controller
