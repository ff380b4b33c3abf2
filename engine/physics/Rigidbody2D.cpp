/*
 * Registers the body's fields and holds what code asks of it until the physics world carries it
 * out. Enabling and disabling the component adds it to that world and removes it. Position and
 * rotation come from the Box2D body while there is one, else from the transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const bool kEnums = RegisterEnum<RigidbodyType2D>({{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
const auto kReg = Register<Rigidbody2D>("Rigidbody2D")
                      .Field("bodyType", &Rigidbody2D::bodyType)
                      .Field("simulated", &Rigidbody2D::simulated)
                      .Field("gravityScale", &Rigidbody2D::gravityScale)
                      .Field("mass", &Rigidbody2D::mass)
                      .Field("linearDrag", &Rigidbody2D::linearDrag)
                      .Field("angularDrag", &Rigidbody2D::angularDrag)
                      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
                      .Field("velocity", &Rigidbody2D::velocity)
                      .Field("angularVelocity", &Rigidbody2D::angularVelocity);
}  // namespace

// Calls add up: (3, 0) and then (1, 2) leave (4, 2) pending.
void Rigidbody2D::AddForce(Vec2 force) { pendingForce_ += force; }

// Keeps one target, so a later call replaces one still waiting.
void Rigidbody2D::MovePosition(Vec2 target) { moveTarget_ = target; }

Vec2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return transform().position().xy();
}

// Box2D gives the angle in radians, while the component works in degrees.
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().Remove(*this); }

}  // namespace engine
