/*
 * Answers geometric questions about a collider from the world shape its subclass builds, and adds
 * it to or removes it from the PhysicsWorld as it is enabled or disabled. The shape is rebuilt for
 * each question, so answers follow the transform at once.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

namespace {
// Queries run on the main thread only; one shape buffer keeps them free of allocations.
ColliderShape& Scratch() {
    // The next bounds or OverlapPoint call on any collider overwrites this, so don't hold on to it
    // across one.
    static ColliderShape shape;
    return shape;
}
}  // namespace

int Collider2D::layer() const { return gameObject().layer(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return PhysicsWorld::Get().BodyFor(gameObject());
}

Rect Collider2D::bounds() const {
    ColliderShape& s = Scratch();
    GetWorldShape(s);
    if (s.circle) return {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
    // An outline without points has no front() to start from.
    if (s.outline.empty()) return {};
    Vec2 lo = s.outline.front(), hi = lo;
    for (Vec2 p : s.outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    ColliderShape& s = Scratch();
    GetWorldShape(s);
    if (s.circle) return Vec2::Distance(world, s.center) <= s.radius;
    return polygon::Contains(s.outline.data(), s.outline.size(), world);
}

Vec2 Collider2D::InteriorPoint() const {
    const Vec2 centre = bounds().Center();
    if (OverlapPoint(centre)) return centre;
    ColliderShape s;
    GetWorldShape(s);
    std::vector<polygon::Triangle> pieces;
    polygon::Triangulate(s.outline, pieces);
    // Below any real area, so the first piece with an area of 0 or more replaces the centre. The
    // centroid of the largest triangle is inside the outline even where a concave shape leaves its
    // centre empty.
    float best = -1;
    Vec2 point = centre;
    for (auto& t : pieces) {
        const float area = polygon::SignedArea(t.data(), 3);
        if (area > best) {
            best = area;
            point = (t[0] + t[1] + t[2]) / 3.f;
        }
    }
    return point;
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Collider2D::OnDestroy() { PhysicsWorld::Get().FlushExitsOf(*this); }

}  // namespace engine
