/*
 * Takes one damped step towards _target on each FixedUpdate. m_f3FollowVelocity carries the speed
 * from step to step; SmoothDamp reads and rewrites it, so each follower needs its own.
 */
#include "game/function/SmoothFollowTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace Amberlane::Function {
namespace {

using engine::Vec3;

const auto kReg = engine::Register<SmoothFollowTarget>("SmoothFollowTarget")
                      .Field("_target", &SmoothFollowTarget::_target)
                      .Field("_smoothTime", &SmoothFollowTarget::_smoothTime);

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

Vec3 SmoothFollowTarget::SmoothDamp(Vec3 current, Vec3 to, Vec3& velocity, float smoothTime, float dt) {
    // Catches zero, which would divide by zero below, and NaN as well.
    if (!(dt > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x): a smoothTime of 0.5 and a dt of 0.02 give omega 4, x 0.08 and decay
    // about 0.923.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - to;
    const Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 out = to + (change + temp) * decay;
    // Never overshoot the target.
    if (Dot(to - current, out - to) > 0) {
        out = to;
        // out now equals the target, so this velocity is zero and the next step starts from rest.
        velocity = (out - to) * (1.f / dt);
    }
    return out;
}

void SmoothFollowTarget::FixedUpdate() {
    engine::GameObject* followed = _target.Get();
    if (!followed) return;
    const Vec3 here = transform().position();
    const Vec3 there = followed->transform().position();
    // The target is given this object's own z, so a difference in depth adds no pull.
    const Vec3 next = SmoothDamp(here, {there.x, there.y, here.z}, m_f3FollowVelocity, _smoothTime,
                                 engine::Time::fixedDeltaTime);
    transform().SetPosition({next.x, next.y, here.z});
}

}  // namespace Amberlane::Function
