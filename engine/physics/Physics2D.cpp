/*
 * Finds colliders under a point or along a ray by testing each queryable collider in the
 * PhysicsWorld against its current world shape. Point queries and camera rays rank their hits by
 * depth and then by drawing order, so the result is what the player sees on top. Raycast works
 * within the 2D plane and ranks by distance alone. The remaining calls pass straight to the
 * PhysicsWorld.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

namespace {

std::function<int(const GameObject&)>& DrawOrderQuery() {
    static std::function<int(const GameObject&)> query;
    return query;
}

// The unsigned shift and the & 31 keep the shift defined for any layer number. Mask 8 holds only
// layer 3, and mask -1 holds all 32.
bool InMask(int layerMask, int layer) { return ((static_cast<unsigned>(layerMask) >> unsigned(layer & 31)) & 1u) != 0; }

// Sibling indices from the scene root down to the object, the root's among the scene's roots.
std::vector<int> HierarchyPath(const GameObject& object) {
    // Collected from the object up to its root, then reversed so that paths compare from the root
    // down.
    std::vector<const Transform*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
    std::vector<int> path;
    int rootIndex = 0;
    if (const Scene* scene = object.scene()) {
        const auto roots = scene->GetRootGameObjects();
        rootIndex = int(std::find(roots.begin(), roots.end(), &chain.front()->gameObject()) - roots.begin());
    }
    path.push_back(rootIndex);
    for (size_t i = 1; i < chain.size(); ++i) path.push_back(chain[i]->GetSiblingIndex());
    return path;
}

// True when `a` comes later in drawing order than `b`.
bool DrawnAfter(const GameObject& a, const GameObject& b) {
    // An installed query decides first, a larger number meaning later; equal numbers fall through
    // to the scene and hierarchy order.
    if (auto& query = DrawOrderQuery()) {
        const int oa = query(a), ob = query(b);
        if (oa != ob) return oa > ob;
    }
    if (a.scene() != b.scene()) {
        const auto scenes = World::Instance().scenes();
        const auto ia = std::find(scenes.begin(), scenes.end(), a.scene());
        const auto ib = std::find(scenes.begin(), scenes.end(), b.scene());
        return ia > ib;
    }
    const auto pa = HierarchyPath(a), pb = HierarchyPath(b);
    // A parent's path is a prefix of its child's, and a prefix sorts first, so {0, 1} is drawn
    // before {0, 1, 0}: children lie on top of their parents.
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

struct Candidate {
    Collider2D* collider;
    float depth;  // distance along the ray, or z for point queries
    Vec2 point;
};

// Nearer the camera first: smaller depth, then drawn on top.
bool Nearer(const Candidate& a, const Candidate& b) {
    // Two colliders on one object at equal depth are both "not nearer", so the one visited first
    // stays the best.
    if (a.depth != b.depth) return a.depth < b.depth;
    return DrawnAfter(a.collider->gameObject(), b.collider->gameObject());
}

template <class F>
void ForEachQueryable(int layerMask, F&& f) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    for (Collider2D* c : physics.colliders())
        if (InMask(layerMask, c->layer()) && physics.IsQueryable(*c)) f(*c);
}

// Distance along a unit direction from `origin` to the circle, or -1.
float RayCircle(Vec2 origin, Vec2 dir, Vec2 centre, float radius) {
    // Solves |f + t * dir| = radius for t; dir must have length 1 or the square term would need a
    // factor. From (0, 0) along (1, 0) to a circle at (5, 0) with radius 2, b is -5 and disc is 25
    // - 21 = 4, so t = 5 - 2 = 3.
    const Vec2 f = origin - centre;
    const float b = f.Dot(dir);
    const float disc = b * b - (f.Dot(f) - radius * radius);
    if (disc < 0) return -1;
    // Only the near crossing counts. An origin inside the circle makes it negative, hence -1;
    // Raycast deals with that case before calling.
    const float t = -b - std::sqrt(disc);
    return t >= 0 ? t : -1;
}

}  // namespace

std::optional<Vec2> Physics2D::ColliderScreenPoint(GameObject& object) {
    Collider2D* chosen = nullptr;
    for (auto* c : object.GetComponents<Collider2D>())
        if (c->isActiveAndEnabled()) {
            chosen = c;
            break;
        }
    // With no enabled collider the first disabled one still gives a position.
    if (!chosen) chosen = object.GetComponent<Collider2D>();
    Camera* cam = Camera::main();
    if (!chosen || !cam) return std::nullopt;
    const Vec3 s = cam->WorldToScreenPoint(Vec3(chosen->InteriorPoint(), object.transform().position().z));
    return Vec2{s.x, s.y};
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float maxDistance, int layerMask) {
    const float length = ray.direction.Length();
    // A ray with almost no z never meets the colliders' z planes, and dividing by dir.z would blow
    // up. The limit scales with the length, so a short ray isn't rejected for being short.
    if (length < 1e-9f || std::fabs(ray.direction.z) < 1e-9f * length) return {};
    const Vec3 dir = ray.direction * (1.f / length);
    std::optional<Candidate> best;
    ForEachQueryable(layerMask, [&](Collider2D& c) {
        // Each collider is flat at its object's z. From z = -10 straight along +z, one at z = 0 is
        // met at t = 10.
        const float t = (c.transform().position().z - ray.origin.z) / dir.z;
        // Written as a negated range so that a NaN distance is rejected too.
        if (!(t >= 0 && t <= maxDistance)) return;
        const Vec2 p = (ray.origin + dir * t).xy();
        if (!c.OverlapPoint(p)) return;
        const Candidate candidate{&c, t, p};
        if (!best || Nearer(candidate, *best)) best = candidate;
    });
    if (!best) return {};
    return {best->collider, best->point, best->depth};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    std::optional<Candidate> best;
    ForEachQueryable(layerMask, [&](Collider2D& c) {
        if (!c.OverlapPoint(point)) return;
        // There is no ray here, so z itself is the depth and the smaller z wins.
        const Candidate candidate{&c, c.transform().position().z, point};
        if (!best || Nearer(candidate, *best)) best = candidate;
    });
    return best ? best->collider : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Candidate> found;
    ForEachQueryable(layerMask, [&](Collider2D& c) {
        if (c.OverlapPoint(point)) found.push_back({&c, c.transform().position().z, point});
    });
    std::stable_sort(found.begin(), found.end(), Nearer);
    std::vector<Collider2D*> out;
    for (auto& f : found) out.push_back(f.collider);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const Vec2 dir = direction.Normalized();
    // A zero direction leads nowhere, and a negative or NaN distance fails the comparison; an
    // infinite distance is allowed.
    if (dir == Vec2{} || !(distance >= 0)) return {};
    std::optional<Candidate> best;
    // Kept outside the lambda so one outline buffer serves all colliders.
    ColliderShape shape;
    ForEachQueryable(layerMask, [&](Collider2D& c) {
        float t = -1;
        // A ray that starts inside a collider hits it at distance 0, at the origin itself.
        if (c.OverlapPoint(origin)) {
            t = 0;
        } else {
            c.GetWorldShape(shape);
            if (shape.circle) {
                t = RayCircle(origin, dir, shape.center, shape.radius);
            } else {
                // A finite segment that surely reaches past the collider keeps the fractions precise.
                const Rect b = c.bounds();
                // No point of the box is farther from its centre than w + h, so the segment ends
                // beyond the collider. It also keeps span finite when distance is infinite, where
                // dir * span could give NaN.
                const float reach = Vec2::Distance(origin, b.Center()) + b.w + b.h + 1.f;
                const float span = std::min(distance, reach);
                const float f = polygon::SegmentHit(shape.outline.data(), shape.outline.size(), origin, origin + dir * span);
                // SegmentHit gives a fraction of the segment: 0.25 of a span of 12 is a distance
                // of 3.
                if (f >= 0) t = f * span;
            }
        }
        if (t < 0 || t > distance) return;
        const Candidate candidate{&c, t, origin + dir * t};
        // Drawing order plays no part here; at equal distance the collider visited first is kept.
        if (!best || candidate.depth < best->depth) best = candidate;
    });
    if (!best) return {};
    return {best->collider, best->point, best->depth};
}

// An empty function takes the query away again, leaving scene and hierarchy order to decide.
void Physics2D::SetDrawOrderQuery(std::function<int(const GameObject&)> query) { DrawOrderQuery() = std::move(query); }

Vec2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vec2 g) { PhysicsWorld::Get().SetGravity(g); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }
int Physics2D::BodyCount() { return PhysicsWorld::Get().BodyCount(); }

}  // namespace engine
