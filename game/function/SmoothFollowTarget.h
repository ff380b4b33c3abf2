#pragma once
// Eases its object's x and y towards a target on every physics step (critically damped,
// no speed cap); z stays where it is.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Function {

class SmoothFollowTarget : public engine::Component {
public:
    engine::Handle<engine::GameObject> _target;
    float _smoothTime = 0.5f;  // seconds
    engine::Vec3 m_f3FollowVelocity;

    engine::GameObject* target() const { return _target.Get(); }
    void SetTarget(engine::GameObject* value) { _target = value; }
    float smoothTime() const { return _smoothTime; }
    void SetSmoothTime(float seconds) { _smoothTime = seconds; }

    void FixedUpdate() override;

    // One step of the standard smooth-damp towards `to`; velocity is its state.
    static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 to, engine::Vec3& velocity, float smoothTime,
                                   float dt);
};

}  // namespace Amberlane::Function
