#pragma once
// Follows the pointer while its collider is held. It keeps the point at which it was taken,
// and moves a kinematic body through the simulation (so triggers hear it pass) or, without
// a body, the transform itself.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace sample {

class SampleDrag : public engine::Component {
public:
    bool dragging = false;  // true between press and release; scripts read it

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    engine::Vec2 PointerWorld() const;
    void MoveTo(engine::Vec2 world);
    engine::Vec2 grip_;  // object position minus the pointer's world point at the press
};

}  // namespace sample
