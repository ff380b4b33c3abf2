#pragma once
// Sorts each finished touch into a tap (none) or a swipe up, down, left or right, and pulses
// the running direction while a finger moves. The sorted directions are shared by every
// instance and kept across scenes: a scene without a controller keeps the last values.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "game/controller/Direction.h"

namespace Amberlane::Controller {

class DirectionController : public engine::Component {
public:
    float range = 30;                // pixels of travel on the dominant axis for a swipe
    engine::Vec2 startPos;           // where the current touch began, pixels
    engine::Vec3 immediateStart;     // anchor of the running direction; zero: none

    // The last finished touch, and the most recent step of the current one.
    static Controller::Direction Direction() { return _direction; }
    static Controller::Direction ImmediateDirection() { return _immediateDirection; }

    // The rule with a threshold of `range` pixels (dx > dy: horizontal, else vertical).
    static Controller::Direction GetDirection(engine::Vec2 startPos, engine::Vec2 endPos, float range);
    Controller::Direction HandDirection(engine::Vec2 startPos, engine::Vec2 endPos) const;
    // The rule without a threshold: equal points give none.
    static Controller::Direction ImmediateDirectionHandle(engine::Vec2 startPos, engine::Vec2 endPos);

    void MobileInput();  // the per-frame step for touches
    void MouseInput();   // the same for the primary mouse button (desktop play; not called)

    void Update() override;

    // Back to none (tests, and a fresh start of the run).
    static void ResetDirections();

private:
    static inline Controller::Direction _direction = Controller::Direction::none;
    static inline Controller::Direction _immediateDirection = Controller::Direction::none;
};

}  // namespace Amberlane::Controller
