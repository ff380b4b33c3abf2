#pragma once
// Level 33's crank: while held, the handle swings round its wheel to point at the pointer.
// Only a clockwise swing drives the wheel (and the small hand, a twelfth as fast); a swing
// the other way turns the handle alone, and on release it falls back onto the wheel.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level33Pointer : public engine::Component {
public:
    static constexpr float kPointerDepth = 10;  // world units in front of the camera

    engine::Handle<engine::GameObject> target;       // the wheel, also the pivot
    engine::Handle<engine::GameObject> pointer_Hor;  // the small hand
    engine::Event<> onValueChange;                   // a clockwise drag frame

    float moveDistance() const { return moveDistance_; }  // degrees, the last drag frame
    bool isValueChange() const { return isValueChange_; }

    void Awake() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    engine::Handle<engine::Camera> cam;
    float moveDistance_ = 0;
    bool isValueChange_ = false;
    float offset = 0;  // the handle's z angle at the last drag frame, degrees in [0, 360)
    bool recordOffset = false;
};

}  // namespace Amberlane::Level
