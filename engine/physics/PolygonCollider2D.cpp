/*
 * Registers the polygon collider's fields by name and builds its outline in world space for the
 * physics code.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

namespace {
const auto kReg = Register<PolygonCollider2D>("PolygonCollider2D")
                      .Field("offset", &PolygonCollider2D::offset)
                      .Field("isTrigger", &PolygonCollider2D::isTrigger)
                      .Handler("SetEnabled", &Component::SetEnabled)
                      .Field("points", &PolygonCollider2D::points);
}  // namespace

void PolygonCollider2D::GetWorldShape(ColliderShape& out) const {
    const Transform& t = transform();
    out.circle = false;
    out.outline.clear();
    for (Vec2 p : points) out.outline.push_back(t.TransformPoint(Vec3(offset + p)).xy());
    // A mirroring transform turns the winding round: the default square, area 1, becomes -1 when x
    // is scaled by -1. Reversing restores the counter-clockwise order that polygon::Triangulate
    // needs.
    if (polygon::SignedArea(out.outline.data(), out.outline.size()) < 0)
        std::reverse(out.outline.begin(), out.outline.end());
}

}  // namespace engine
