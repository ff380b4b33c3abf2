/*
 * Gives a circle collider its world centre and radius, and registers its fields under their names.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
const auto kReg = Register<CircleCollider2D>("CircleCollider2D")
                      .Field("offset", &CircleCollider2D::offset)
                      .Field("isTrigger", &CircleCollider2D::isTrigger)
                      .Handler("SetEnabled", &Component::SetEnabled)
                      .Field("radius", &CircleCollider2D::radius);
}  // namespace

void CircleCollider2D::GetWorldShape(ColliderShape& out) const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    out.circle = true;
    out.outline.clear();
    out.center = t.TransformPoint(Vec3(offset)).xy();
    // A negative radius counts as 0, and fabs keeps mirrored objects positive: radius 0.5 under
    // scale (-2, 1) becomes 0.5 * 2 = 1.
    out.radius = std::max(radius, 0.f) * std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace engine
