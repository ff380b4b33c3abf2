/*
 * Gives a box collider its world outline by transforming the four corners, and registers its
 * fields under their names.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

namespace {
const auto kReg = Register<BoxCollider2D>("BoxCollider2D")
                      .Field("offset", &BoxCollider2D::offset)
                      .Field("isTrigger", &BoxCollider2D::isTrigger)
                      .Handler("SetEnabled", &Component::SetEnabled)
                      .Field("size", &BoxCollider2D::size);
}  // namespace

void BoxCollider2D::GetWorldShape(ColliderShape& out) const {
    const Transform& t = transform();
    const Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    out.circle = false;
    out.outline.clear();
    for (Vec2 c : corners) out.outline.push_back(t.TransformPoint(Vec3(offset + c)).xy());
    // Mirroring turns the counter-clockwise corners clockwise, which ColliderShape doesn't allow.
    // Swapping corners 1 and 3 gives the order 0, 3, 2, 1, the same box wound the other way.
    if (polygon::SignedArea(out.outline.data(), 4) < 0) std::swap(out.outline[1], out.outline[3]);  // mirrored
}

}  // namespace engine
