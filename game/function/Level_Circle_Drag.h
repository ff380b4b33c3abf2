#pragma once
// A dial: while held it turns to point at the pointer (seen from the world origin) and hands
// each turn step on to its target. The first jump towards the pointer is not handed on.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Amberlane::Function {

class Level_Circle_Drag : public engine::Component {
public:
    static constexpr float kPointerDepth = 10;  // world units in front of the camera

    engine::Handle<engine::GameObject> target;
    engine::Event<> onValueChange;

    float moveDistance() const { return moveDistance_; }  // degrees, the last hold step
    void SetMoveDistance(float degrees) { moveDistance_ = degrees; }

    void Awake() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;

private:
    engine::Handle<engine::Camera> cam;
    float moveDistance_ = 0;
    float offset = 0;  // the dial's last z angle, degrees in [0, 360)
    bool recordOffset = false;
};

}  // namespace Amberlane::Function
