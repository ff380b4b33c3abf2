#pragma once
// Queries on the 2D colliders and the simulation's settings.
//
// One Box2D world holds the bodies of every loaded scene (objects kept across loads stay in
// it); World::Reset clears it. World units are metres; it steps once per fixed step.
//
// Queries read the colliders' current transforms, so a collider moved, enabled or disabled
// this frame is seen at once. They see enabled colliders on active objects (triggers
// included) whose rigid body, if any, is simulated.
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Camera.h"

namespace engine {

class Collider2D;
class GameObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vec2 point;                      // world
    float distance = 0;              // world units from the ray's origin
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The collider under the ray nearest the camera: each collider sits at its object's
    // world z, and the ray meets it at that depth, within maxDistance of the ray's origin
    // (never behind it). Smallest z wins; at equal z the one drawn on top wins (see
    // SetDrawOrderQuery), then the one later in the hierarchy (later scene, later root,
    // later sibling, child after parent).
    static RaycastHit2D GetRayIntersection(const Ray& ray, float maxDistance = kInfinity,
                                           int layerMask = kDefaultRaycastLayers);
    // Colliders containing the point, nearest the camera first (the order above).
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kDefaultRaycastLayers);
    // A ray in the x-y plane: the first outline it crosses. A ray that starts inside a
    // collider hits it at distance 0.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);

    // Higher values are drawn on top; the drawing module tells us its sorting order here so
    // that picks at equal depth match what the player sees. Unset: hierarchy order only.
    static void SetDrawOrderQuery(std::function<int(const GameObject&)> query);
    // Where the object's (first enabled) collider is on screen through the main camera, in
    // pixels from the lower left; none without a collider or a camera (a screen locator).
    static std::optional<Vec2> ColliderScreenPoint(GameObject& object);

    static Vec2 gravity();                 // metres per second squared; (0, -9.81) by default
    static void SetGravity(Vec2 gravity);  // until World::Reset
    // Pushes transform and setting changes to the bodies now (the fixed step does it too).
    static void SyncTransforms();
    static int BodyCount();  // bodies in the simulation (tools and tests)
};

}  // namespace engine
