#pragma once
// A body that the simulation moves (Dynamic), that code moves (Kinematic) or that stays put
// (Static). Units: metres, seconds, kilograms, newtons; angles in degrees.
//
// Settings and `velocity`/`angularVelocity` are plain fields: a change is picked up before
// the next fixed step, and after each step the body's velocities are written back to them.
// A dynamic or moving kinematic body writes its pose to the transform after each step; a
// transform moved by code or a tween moves the body before the next step.
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;      // false: no simulation, and its colliders drop out of queries
    float gravityScale = 1;
    float mass = 1;             // kilograms, for dynamic bodies
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    Vec2 velocity;              // metres per second
    float angularVelocity = 0;  // degrees per second

    // A plain force in newtons, applied at the centre of mass over the next fixed step.
    void AddForce(Vec2 force);
    // Moves the body to a world position during the next fixed step (kinematic bodies sweep
    // there, pushing dynamic bodies; others are placed there).
    void MovePosition(Vec2 position);
    // The body's world position and rotation (the transform's until the body exists).
    Vec2 position() const;
    float rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
    Vec2 pendingForce_;
    std::optional<Vec2> moveTarget_;
    // What the body was last given or last reported, to tell code changes from our own.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    Vec2 syncedVelocity_;
    float syncedAngularVelocity_ = 0;
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    bool appliedSimulated_ = true;
    float appliedGravityScale_ = 1;
    float appliedMass_ = 1;
    float appliedLinearDrag_ = 0;
    float appliedAngularDrag_ = 0.05f;
    bool appliedFreezeRotation_ = false;
    bool massDirty_ = true;
};

}  // namespace engine
