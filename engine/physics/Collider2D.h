#pragma once
// Base of the 2D colliders. A collider takes part in the simulation, in the queries of
// Physics2D and in the per-collider pointer events while it is enabled and its object is
// active. Its layer is its object's layer. A collider hangs on the Rigidbody2D of its own
// object or of the nearest ancestor that has one; without one it is a static body that
// follows its transform.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// A collider's shape in world units: a circle, or an outline wound counter-clockwise.
struct ColliderShape {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> outline;
};

class Collider2D : public Component {
public:
    Vec2 offset;             // from the object's origin, in the object's local units
    bool isTrigger = false;  // reports overlaps instead of colliding

    int layer() const;
    Rect bounds() const;                   // world-space box around the shape
    bool OverlapPoint(Vec2 world) const;   // the point lies inside or on the shape
    Rigidbody2D* attachedRigidbody() const;
    // A world point inside the shape: the bounds centre when it lies inside (concave
    // outlines may not contain it).
    Vec2 InteriorPoint() const;

    virtual void GetWorldShape(ColliderShape& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    std::vector<b2Fixture*> fixtures_;
    b2Body* fixtureBody_ = nullptr;  // the body the fixtures hang on
    b2Body* ownBody_ = nullptr;      // static body while there is no rigid body
    Vec2 syncedPosition_;            // the own body's pose as last pushed
    float syncedRotation_ = 0;
    ColliderShape builtShape_;       // in the body's frame, as the fixtures were made
    bool builtTrigger_ = false;
};

}  // namespace engine
