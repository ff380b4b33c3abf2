/*
 * Mirrors the enabled colliders and rigid bodies into a Box2D world and carries the results back
 * to the components. A fixed step runs Sync, moves and forces, the Box2D step, the kinematic
 * trigger search, the write-back and last the callbacks, in that order. Box2D's contacts and the
 * hand-made kinematic ones both enter through ContactBegan and ContactEnded, which count them per
 * collider pair in pairs_ and queue events in events_. The synced and applied fields on the
 * components hold what was last exchanged with Box2D, so a difference means that game code changed
 * something.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Dispatch.h"
#include "engine/physics/PolygonMath.h"

namespace engine {

// Box2D calls this from inside its step and while fixtures are destroyed; it only records.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.ContactBegan(contact->GetFixtureA(), contact->GetFixtureB()); }
    void EndContact(b2Contact* contact) override { world_.ContactEnded(contact->GetFixtureA(), contact->GetFixtureB()); }

private:
    PhysicsWorld& world_;
};

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Compared with the shape last built, not the one seen last sync, so slow growth still counts:
// three changes of 0.00004 add up to 0.00012 and cause a rebuild.
constexpr float kShapeTolerance = 1e-4f;  // world units; below this a shape counts as unchanged
constexpr float kMinArea = 1e-5f;         // square metres; thinner pieces would break the solver
constexpr float kMinRadius = 1e-4f;
constexpr float kFriction = 0.4f;

// Relies on BuildFixtures, which stores the collider's address in each fixture it creates.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Takes a shape from world to body space in place: b2MulT subtracts the body's position, then
// undoes its rotation. With an unrotated body at (10, 0) a corner at (11, 1) becomes (1, 1); when
// body and collider both move 5 to the right it is still (1, 1).
void ToBodyFrame(ColliderShape& s, const b2Transform& xf) {
    if (s.circle) s.center = FromB2(b2MulT(xf, B2(s.center)));
    for (Vec2& p : s.outline) p = FromB2(b2MulT(xf, B2(p)));
}

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kShapeTolerance && std::fabs(a.y - b.y) <= kShapeTolerance; }

// Corners are compared by index, so the same polygon listed from another starting corner counts as
// changed; that costs a rebuild and nothing more. The tolerance absorbs the rounding that the
// conversion to body space adds at different positions.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    if (a.circle != b.circle) return false;
    if (a.circle) return Near(a.center, b.center) && std::fabs(a.radius - b.radius) <= kShapeTolerance;
    if (a.outline.size() != b.outline.size()) return false;
    for (size_t i = 0; i < a.outline.size(); ++i)
        if (!Near(a.outline[i], b.outline[i])) return false;
    return true;
}

// Drops corners that Box2D would weld together; false when too little area is left.
bool CleanPiece(const Vec2* points, size_t count, b2Vec2* out, int& n) {
    n = 0;
    // Each corner is tested against those already kept, not just the one before it. With a slop of
    // 0.005, the corners (0, 0), (0.003, 0), (1, 0) and (1, 1) lose the second and leave a
    // triangle.
    for (size_t i = 0; i < count && n < b2_maxPolygonVertices; ++i) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(B2(points[i]), out[j]) > b2_linearSlop * b2_linearSlop;
        if (unique) out[n++] = B2(points[i]);
    }
    if (n < 3) return false;
    Vec2 kept[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) kept[i] = FromB2(out[i]);
    // The sign only tells the winding, and Box2D orders the corners itself, so either winding
    // passes. A triangle with a base of 1 and a height of 0.00001 has an area of 0.000005 and is
    // rejected, although its three corners lie far apart.
    return std::fabs(polygon::SignedArea(kept, size_t(n))) > kMinArea;
}

class WakeQuery final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        // True asks Box2D to go on with the query; false would stop it at the first fixture.
        return true;
    }
};

// Notifies the enabled components of `self`'s object, while `other` still exists.
void Notify(Collider2D& self, Collider2D& other, void (Component::*callback)(Collider2D&)) {
    // A callback may destroy `other`, so the handle is tested again before each component and the
    // remaining ones are skipped once it is gone.
    Handle<Collider2D> otherHandle(&other);
    physics_detail::ForEachEnabledComponent(self.gameObject(), [&](Component& c) {
        if (otherHandle) (c.*callback)(other);
    });
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld instance;
    return instance;
}

PhysicsWorld::PhysicsWorld() : listener_(std::make_unique<ContactRecorder>(*this)) {}

// Defined here because unique_ptr needs the complete types of the world and the listener to delete
// them.
PhysicsWorld::~PhysicsWorld() { world_.reset(); }

// Creates the world on first use, also after OnWorldReset has dropped it. A gravity set while
// there was no world is picked up here.
b2World& PhysicsWorld::Sim() {
    if (!world_) {
        world_ = std::make_unique<b2World>(B2(gravity_));
        world_->SetContactListener(listener_.get());
    }
    return *world_;
}

int PhysicsWorld::BodyCount() const { return world_ ? world_->GetBodyCount() : 0; }

// Without a world the value is only stored, and Sim applies it later. Sleeping bodies are not
// integrated, so dynamic ones are woken or they would hang where they rest under the new gravity.
void PhysicsWorld::SetGravity(Vec2 g) {
    gravity_ = g;
    if (!world_) return;
    world_->SetGravity(B2(g));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// ---- membership ----

void PhysicsWorld::Add(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

// Dropping the fixtures makes both Box2D and EndKinematicContactsOf report the contacts that end,
// so afterwards events_ may hold trigger exits that name this collider. FlushExitsOf picks those
// up.
void PhysicsWorld::Remove(Collider2D& collider) {
    DropFixtures(collider);
    if (collider.ownBody_) {
        DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    std::erase(colliders_, &collider);
}

// One rigid body per object takes part, the first one added. Adding that same one again is silent;
// a different one is logged and left out of both bodyOf_ and bodies_.
void PhysicsWorld::Add(Rigidbody2D& body) {
    const GameObject* object = &body.gameObject();
    auto it = bodyOf_.find(object);
    if (it != bodyOf_.end()) {
        if (it->second != &body)
            LogWarning("[Physics2D] \"" + body.gameObject().Path() + "\" has a second Rigidbody2D; it is ignored");
        return;
    }
    bodyOf_[object] = &body;
    bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    auto it = bodyOf_.find(&body.gameObject());
    // A second rigid body that Add turned away is not the one in the map, so its removal must
    // leave the active one alone.
    if (it == bodyOf_.end() || it->second != &body) return;
    if (body.body_) {
        // Box2D takes the fixtures with the body; the colliders find a new home on the next sync.
        for (Collider2D* c : colliders_)
            if (c->fixtureBody_ == body.body_) {
                // These pointers die with the body. Left in place, the next DropFixtures would
                // hand freed fixtures to Box2D.
                c->fixtures_.clear();
                c->fixtureBody_ = nullptr;
                c->builtShape_ = {};
            }
        DestroyBody(body.body_);
        body.body_ = nullptr;
    }
    bodyOf_.erase(it);
    std::erase(bodies_, &body);
}

// Walks from the object itself up through its parents, so the nearest rigid body wins and
// colliders on child objects become parts of it. Null means the collider needs a static body of
// its own.
Rigidbody2D* PhysicsWorld::BodyFor(const GameObject& object) const {
    if (bodyOf_.empty()) return nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto it = bodyOf_.find(&t->gameObject());
        if (it != bodyOf_.end()) return it->second;
    }
    return nullptr;
}

bool PhysicsWorld::IsQueryable(const Collider2D& collider) const {
    if (!collider.isActiveAndEnabled() || collider.gameObject().isDestroyPending()) return false;
    const Rigidbody2D* rb = BodyFor(collider.gameObject());
    return !rb || rb->simulated;
}

// The kinematic contacts are unknown to Box2D, so they are ended by hand while the fixtures still
// exist; Box2D then reports its own contacts as it destroys the body.
void PhysicsWorld::DestroyBody(b2Body* body) {
    if (!body || !world_) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) EndKinematicContactsOf(f);
    world_->DestroyBody(body);
}

// Leaves the collider as if never built: with fixtureBody_ null, the next SyncCollider cannot
// match it to a target body and builds it anew. Each fixture's kinematic contacts have to end
// first, because ContactEnded reads the collider from the fixture.
void PhysicsWorld::DropFixtures(Collider2D& c) {
    if (c.fixtureBody_)
        for (b2Fixture* f : c.fixtures_) {
            EndKinematicContactsOf(f);
            c.fixtureBody_->DestroyFixture(f);
        }
    c.fixtures_.clear();
    c.fixtureBody_ = nullptr;
    c.builtShape_ = {};
}

// ---- pushing transforms and settings to Box2D ----

void PhysicsWorld::Sync() {
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    for (Collider2D* c : colliders_) SyncCollider(*c);
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(*rb);
}

// Creates the Box2D body on the first call and afterwards pushes only the fields that differ from
// their last exchanged value. Pushing everything would overwrite what the simulation did and wake
// bodies that should stay asleep. Components use degrees and Box2D radians, so 90 is passed as
// about 1.5708.
void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    const Vec2 position = t.position().xy();
    const float rotation = t.rotation();
    if (!rb.body_) {
        b2BodyDef def;
        def.type = ToBox2D(rb.bodyType);
        def.position = B2(position);
        def.angle = rotation * kDegToRad;
        def.linearVelocity = B2(rb.velocity);
        def.angularVelocity = rb.angularVelocity * kDegToRad;
        def.gravityScale = rb.gravityScale;
        def.fixedRotation = rb.freezeRotation;
        def.linearDamping = rb.linearDrag;
        def.angularDamping = rb.angularDrag;
        def.enabled = rb.simulated;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = Sim().CreateBody(&def);
        rb.syncedPosition_ = position;
        rb.syncedRotation_ = rotation;
        rb.syncedVelocity_ = rb.velocity;
        rb.syncedAngularVelocity_ = rb.angularVelocity;
        rb.appliedType_ = rb.bodyType;
        rb.appliedSimulated_ = rb.simulated;
        rb.appliedGravityScale_ = rb.gravityScale;
        rb.appliedFreezeRotation_ = rb.freezeRotation;
        rb.appliedLinearDrag_ = rb.linearDrag;
        rb.appliedAngularDrag_ = rb.angularDrag;
        // Also gets appliedMass_ set, which happens in ApplyMass and not here.
        rb.massDirty_ = true;
        return;
    }
    b2Body* b = rb.body_;
    bool changed = false;
    if (rb.bodyType != rb.appliedType_) {
        b->SetType(ToBox2D(rb.bodyType));
        rb.appliedType_ = rb.bodyType;
        // SetType makes Box2D recompute the mass from the fixtures, so the mass set on the
        // component has to be applied again. The same goes for SetFixedRotation below.
        rb.massDirty_ = changed = true;
    }
    if (rb.simulated != rb.appliedSimulated_) {
        b->SetEnabled(rb.simulated);
        rb.appliedSimulated_ = rb.simulated;
        changed = true;
    }
    if (rb.gravityScale != rb.appliedGravityScale_) {
        b->SetGravityScale(rb.gravityScale);
        rb.appliedGravityScale_ = rb.gravityScale;
        changed = true;
    }
    if (rb.freezeRotation != rb.appliedFreezeRotation_) {
        b->SetFixedRotation(rb.freezeRotation);
        rb.appliedFreezeRotation_ = rb.freezeRotation;
        rb.massDirty_ = changed = true;
    }
    if (rb.linearDrag != rb.appliedLinearDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
        b->SetLinearDamping(rb.linearDrag);
        b->SetAngularDamping(rb.angularDrag);
        rb.appliedLinearDrag_ = rb.linearDrag;
        rb.appliedAngularDrag_ = rb.angularDrag;
        changed = true;
    }
    if (rb.mass != rb.appliedMass_) rb.massDirty_ = changed = true;
    if (position != rb.syncedPosition_ || rotation != rb.syncedRotation_) {
        // Moved by code or a tween: the body follows.
        b->SetTransform(B2(position), rotation * kDegToRad);
        rb.syncedPosition_ = position;
        rb.syncedRotation_ = rotation;
        // Runs after SetTransform, which refreshes the fixture boxes, so it wakes sleeping bodies
        // at the new place.
        WakeAround(*b);
        changed = true;
    }
    if (rb.velocity != rb.syncedVelocity_) {
        b->SetLinearVelocity(B2(rb.velocity));
        rb.syncedVelocity_ = rb.velocity;
        changed = true;
    }
    if (rb.angularVelocity != rb.syncedAngularVelocity_) {
        b->SetAngularVelocity(rb.angularVelocity * kDegToRad);
        rb.syncedAngularVelocity_ = rb.angularVelocity;
        changed = true;
    }
    // A sleeping body would ignore a new gravity scale or type until something touched it.
    if (changed && b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Picks the body that carries the collider, the nearest rigid body or else a static one of its
// own, and rebuilds the fixtures only if that body, the trigger flag or the shape in body space
// changed. A collider that moves together with its body therefore keeps its fixtures and contacts.
void PhysicsWorld::SyncCollider(Collider2D& c) {
    Rigidbody2D* rb = BodyFor(c.gameObject());
    b2Body* target = nullptr;
    if (rb) {
        target = rb->body_;
        if (c.ownBody_) {
            // The fixtures are about to go with the collider's own body, so they are forgotten
            // here rather than destroyed one by one.
            if (c.fixtureBody_ == c.ownBody_) {
                c.fixtures_.clear();
                c.fixtureBody_ = nullptr;
            }
            DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
    } else {
        const Transform& t = c.transform();
        const Vec2 position = t.position().xy();
        const float rotation = t.rotation();
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = B2(position);
            def.angle = rotation * kDegToRad;
            c.ownBody_ = Sim().CreateBody(&def);
            c.syncedPosition_ = position;
            c.syncedRotation_ = rotation;
        } else if (position != c.syncedPosition_ || rotation != c.syncedRotation_) {
            c.ownBody_->SetTransform(B2(position), rotation * kDegToRad);
            c.syncedPosition_ = position;
            c.syncedRotation_ = rotation;
            WakeAround(*c.ownBody_);
        }
        target = c.ownBody_;
    }
    if (!target) return;
    // Reached when a rigid body was added or removed above the collider, or it was moved under
    // another parent.
    if (c.fixtureBody_ != target) DropFixtures(c);

    // A shared buffer, overwritten for each collider, so its outline keeps its capacity between
    // calls. What must last is copied to builtShape_.
    ColliderShape& shape = scratch_;
    c.GetWorldShape(shape);
    ToBodyFrame(shape, target->GetTransform());
    if (c.fixtureBody_ == target && c.builtTrigger_ == c.isTrigger && SameShape(shape, c.builtShape_)) return;

    DropFixtures(c);
    BuildFixtures(c, *target, shape);
    // Recorded even if the shape was too small to give a fixture. Otherwise the same shape would
    // be tried again, and its warning logged again, on each sync.
    c.fixtureBody_ = target;
    c.builtShape_ = shape;
    c.builtTrigger_ = c.isTrigger;
    if (rb) rb->massDirty_ = true;
    WakeAround(*target);
}

// A circle or a convex outline with few enough corners becomes one fixture; other outlines are cut
// into triangles with a fixture each. That is why ContactBegan counts touching pieces per collider
// pair. Box2D copies the shape in CreateFixture, so the local shape objects may go out of scope.
void PhysicsWorld::BuildFixtures(Collider2D& c, b2Body& body, const ColliderShape& shape) {
    b2FixtureDef def;
    def.density = 1;  // rescaled to the body's mass
    def.friction = kFriction;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    if (shape.circle) {
        if (shape.radius < kMinRadius) return;
        b2CircleShape circle;
        circle.m_p = B2(shape.center);
        circle.m_radius = shape.radius;
        def.shape = &circle;
        c.fixtures_.push_back(body.CreateFixture(&def));
        return;
    }
    auto addPiece = [&](const Vec2* points, size_t count) {
        b2Vec2 corners[b2_maxPolygonVertices];
        int n = 0;
        if (!CleanPiece(points, count, corners, n)) return;
        b2PolygonShape piece;
        piece.Set(corners, n);
        def.shape = &piece;
        c.fixtures_.push_back(body.CreateFixture(&def));
    };
    const auto& outline = shape.outline;
    if (outline.size() <= size_t(b2_maxPolygonVertices) && polygon::IsConvex(outline.data(), outline.size())) {
        addPiece(outline.data(), outline.size());
        return;
    }
    static std::vector<polygon::Triangle> triangles;
    polygon::Triangulate(outline, triangles);
    for (auto& t : triangles) addPiece(t.data(), 3);
    if (outline.size() < 3 || !polygon::IsSimple(outline.data(), outline.size()))
        LogWarning("[Physics2D] \"" + c.gameObject().Path() +
                   "\": the collider's outline has fewer than 3 corners or crosses itself; only part of it collides");
}

// Scales the mass Box2D derived from density 1 to the total set on the component. Two separate
// unit squares give a mass of 2; with a set mass of 5, k is 2.5 and the inertia grows by the same
// factor, while the centre of mass stays. Nothing is applied to bodies that are not dynamic or for
// a mass of 0 or less.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    rb.appliedMass_ = rb.mass;
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody || rb.mass <= 0) return;
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass <= 0) {
        // No shape gives it mass (a body without colliders): use the set mass as a small disc,
        // so forces still move it.
        data.mass = rb.mass;
        data.center = b2Vec2_zero;
        // The inertia of a disc of radius 0.25, half of mass times radius squared: a mass of 2
        // gives 0.0625.
        data.I = 0.5f * rb.mass * 0.25f * 0.25f;
        b->SetMassData(&data);
        return;
    }
    const float k = rb.mass / data.mass;  // keep the shape's spread of mass, at the set total
    data.mass = rb.mass;
    data.I *= k;
    b->SetMassData(&data);
}

// Wakes the body and the dynamic bodies whose boxes meet the one box around all its fixtures, so
// some that are only near may wake too. Without this a sleeping body could stay in the air after
// its support moved.
void PhysicsWorld::WakeAround(b2Body& body) {
    if (body.GetType() == b2_dynamicBody) body.SetAwake(true);
    // Box2D keeps fixture boxes only for enabled bodies, so GetAABB must not be reached for a
    // disabled one.
    if (!body.IsEnabled() || !body.GetFixtureList()) return;
    b2AABB box;
    bool first = true;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (first) box = f->GetAABB(i);
            else box.Combine(f->GetAABB(i));
            first = false;
        }
    WakeQuery query;
    Sim().QueryAABB(&query, box);
}

// ---- the step ----

void PhysicsWorld::OnFixedStep(float dt) {
    // Queued events count as work: the last collider may be gone while something it caused still
    // waits for delivery.
    if (colliders_.empty() && bodies_.empty() && events_.empty()) return;
    Sync();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        // Box2D clears forces after the step and pendingForce_ is emptied here, so a force acts
        // for one step only.
        if (rb->pendingForce_ != Vec2{}) b->ApplyForceToCenter(B2(rb->pendingForce_), true);
        rb->pendingForce_ = {};
        if (!rb->moveTarget_) continue;
        if (b->GetType() == b2_kinematicBody && dt > 0) {
            // Covering 0.2 m in a step of 0.02 s takes 10 m/s. A real velocity lets the solver
            // push dynamic bodies out of the way, which a jump by SetTransform would not.
            // moveTarget_ stays set so that the loop after the step can finish the move.
            b->SetLinearVelocity(B2((*rb->moveTarget_ - FromB2(b->GetPosition())) / dt));  // sweep there
        } else {
            // Placed there; the transform goes along, since a static body writes nothing back.
            Transform& t = rb->transform();
            t.SetPosition({rb->moveTarget_->x, rb->moveTarget_->y, t.position().z});
            // Records the move as already exchanged, so the next Sync does not take it for one
            // made by game code.
            rb->syncedPosition_ = t.position().xy();
            b->SetTransform(B2(*rb->moveTarget_), b->GetAngle());
            WakeAround(*b);
            rb->moveTarget_.reset();
        }
    }
    Sim().Step(dt, kVelocityIterations, kPositionIterations);
    UpdateKinematicTriggers();
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moveTarget_ || !rb->body_) continue;
        rb->body_->SetTransform(B2(*rb->moveTarget_), rb->body_->GetAngle());  // land exactly
        // Replaces the sweep velocity with the component's own. Otherwise WriteBack would copy the
        // sweep velocity into the component and the body would keep drifting after it arrived.
        rb->body_->SetLinearVelocity(B2(rb->velocity));
        rb->moveTarget_.reset();
    }
    WriteBack();
    DeliverEvents();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !rb->simulated) continue;
        // Both copies are set together, so the next Sync pushes a velocity only if game code has
        // changed it since.
        rb->velocity = rb->syncedVelocity_ = FromB2(b->GetLinearVelocity());
        rb->angularVelocity = rb->syncedAngularVelocity_ = b->GetAngularVelocity() * kRadToDeg;
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Transform& t = rb->transform();
        const float z = t.position().z;
        t.SetPosition({b->GetPosition().x, b->GetPosition().y, z});
        t.SetRotation(b->GetAngle() * kRadToDeg);
        // Read back from the transform instead of copied from the body: Sync compares exactly, and
        // a value that was rounded on its way through a parent would look like a move by game
        // code.
        rb->syncedPosition_ = t.position().xy();
        rb->syncedRotation_ = t.rotation();
    }
}

// ---- contacts ----

PhysicsWorld::Pair* PhysicsWorld::FindPair(const Collider2D* a, const Collider2D* b) {
    // Puts the two addresses in the order that ContactBegan stores, so the caller may pass them
    // either way round. std::less gives a defined order for unrelated pointers, which plain < does
    // not promise.
    if (std::less<const Collider2D*>()(b, a)) std::swap(a, b);
    for (Pair& p : pairs_)
        if (p.keyA == a && p.keyB == b) return &p;
    return nullptr;
}

// Only the first touching piece of a pair queues an enter event. If two triangles of one collider
// touch a box, touching goes to 1 with an event and then to 2 without one.
void PhysicsWorld::ContactBegan(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    if (Pair* known = FindPair(a, b)) {
        ++known->touching;  // another piece of the same two colliders
        return;
    }
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    const bool ordered = std::less<const Collider2D*>()(a, b);
    // The last value marks a new trigger pair as entered in this step, which keeps DeliverEvents
    // from sending a stay together with the enter.
    pairs_.push_back({ordered ? a : b, ordered ? b : a, a, b, 1, trigger, trigger});
    events_.push_back({trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, a, b});
}

void PhysicsWorld::ContactEnded(b2Fixture* fa, b2Fixture* fb) {
    Pair* pair = FindPair(ColliderOf(fa), ColliderOf(fb));
    // Going from 2 touching pieces to 1 is not an exit; the pair ends at 0. Only trigger pairs
    // queue an event then, as there is no event kind for the end of a collision.
    if (!pair || --pair->touching > 0) return;
    if (pair->trigger) events_.push_back({EventKind::TriggerExit, pair->a, pair->b});
    *pair = std::move(pairs_.back());
    pairs_.pop_back();
}

namespace {

// Finds fixtures of non-dynamic bodies that overlap one kinematic fixture where either is a
// trigger; dynamic bodies are left to Box2D's own contacts.
class KinematicTriggerQuery final : public b2QueryCallback {
public:
    KinematicTriggerQuery(b2Fixture* self, int child, std::vector<std::pair<b2Fixture*, b2Fixture*>>& out)
        : self_(self), child_(child), out_(out) {}
    // The query compares boxes only, so b2TestOverlap decides on the real shapes. Each path
    // returns true to go on to the next candidate.
    bool ReportFixture(b2Fixture* other) override {
        b2Body* mine = self_->GetBody();
        b2Body* theirs = other->GetBody();
        if (theirs == mine || theirs->GetType() == b2_dynamicBody) return true;
        if (!self_->IsSensor() && !other->IsSensor()) return true;
        if (theirs->GetType() == b2_kinematicBody && other < self_) return true;  // found from the other side
        for (int j = 0; j < other->GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(self_->GetShape(), child_, other->GetShape(), j, mine->GetTransform(),
                              theirs->GetTransform())) {
                // A shape with several children can meet the same partner through more than one of
                // them; the pair is listed once.
                for (auto& p : out_)
                    if (p.first == self_ && p.second == other) return true;
                out_.emplace_back(self_, other);
                return true;
            }
        return true;
    }

private:
    b2Fixture* self_;
    int child_;
    std::vector<std::pair<b2Fixture*, b2Fixture*>>& out_;
};

}  // namespace

// Collects the overlaps as they are after the step and compares them with those of the step
// before: new ones begin, missing ones end. The result goes through the same pair counting as
// Box2D's contacts.
void PhysicsWorld::UpdateKinematicTriggers() {
    static thread_local std::vector<std::pair<b2Fixture*, b2Fixture*>> found;
    found.clear();
    for (b2Body* body = Sim().GetBodyList(); body; body = body->GetNext()) {
        // A disabled body has no boxes to query with. Its earlier overlaps are then missing from
        // the new list and end below.
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                KinematicTriggerQuery query(f, i, found);
                Sim().QueryAABB(&query, f->GetAABB(i));
            }
    }
    kinematicNow_.clear();
    for (auto& [a, b] : found) kinematicNow_.push_back({a, b});
    // Begins run before ends. When a piece slides from one triangle of a trigger to the next,
    // touching goes 1, 2, 1; the other way round it would reach 0 and send a false exit and enter.
    for (const FixturePair& p : kinematicNow_)
        if (std::find(kinematicContacts_.begin(), kinematicContacts_.end(), p) == kinematicContacts_.end())
            ContactBegan(p.a, p.b);
    for (const FixturePair& p : kinematicContacts_)
        if (std::find(kinematicNow_.begin(), kinematicNow_.end(), p) == kinematicNow_.end()) ContactEnded(p.a, p.b);
    kinematicContacts_.swap(kinematicNow_);
}

// Must run before a fixture is destroyed, since UpdateKinematicTriggers would otherwise pass the
// dead pointer to ContactEnded.
void PhysicsWorld::EndKinematicContactsOf(const b2Fixture* fixture) {
    for (size_t i = 0; i < kinematicContacts_.size();) {
        const FixturePair p = kinematicContacts_[i];
        if (p.a != fixture && p.b != fixture) {
            ++i;
            continue;
        }
        // The last entry takes the freed place and i stays put, so that entry is checked next. p
        // is a copy because its slot is overwritten here.
        kinematicContacts_[i] = kinematicContacts_.back();
        kinematicContacts_.pop_back();
        ContactEnded(p.a, p.b);  // as Box2D does for its own contacts of a fixture going away
    }
}

// Sends the queued events to both colliders, then a stay to the trigger pairs that were already
// touching before this step. Events recorded by the callbacks land in the emptied events_ and wait
// for a later delivery, so the list being walked does not change.
void PhysicsWorld::DeliverEvents() {
    delivering_.swap(events_);  // callbacks may record more (a collider disabled in one)
    for (auto& e : delivering_) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;
        auto callback = e.kind == EventKind::TriggerEnter  ? &Component::OnTriggerEnter2D
                        : e.kind == EventKind::TriggerExit ? &Component::OnTriggerExit2D
                                                           : &Component::OnCollisionEnter2D;
        Notify(*a, *b, callback);
        // The first notification may have destroyed either collider, so both handles are resolved
        // again before the other side is told.
        if ((a = e.a.Get()) && (b = e.b.Get())) Notify(*b, *a, callback);
    }
    delivering_.clear();
    staying_.clear();
    // The pairs are copied out as handles first, because a stay callback that removes a collider
    // changes pairs_ during the loop below.
    for (Pair& pair : pairs_) {
        if (pair.trigger && !pair.enteredThisStep) staying_.emplace_back(pair.a, pair.b);
        pair.enteredThisStep = false;
    }
    for (auto& [ha, hb] : staying_) {
        if (ha && hb) Notify(*ha, *hb, &Component::OnTriggerStay2D);
        if (ha && hb) Notify(*hb, *ha, &Component::OnTriggerStay2D);
    }
    staying_.clear();
}

// Takes this collider's exits out of the queue, so DeliverEvents does not send them again, and
// tells the partners at once. The events must already be recorded, so the fixtures have to be
// dropped before this call. Only the partners are notified, not the collider itself, and not those
// being destroyed or in a scene that is no longer loaded.
void PhysicsWorld::FlushExitsOf(Collider2D& collider) {
    // The collider is going away, so this is the last moment its partners can be told.
    std::vector<Handle<Collider2D>> partners;
    // Partners are gathered before any callback runs, since a callback may queue new events and so
    // change events_.
    std::erase_if(events_, [&](const ContactEvent& e) {
        if (e.kind != EventKind::TriggerExit || (e.a.Get() != &collider && e.b.Get() != &collider)) return false;
        partners.push_back(e.a.Get() == &collider ? e.b : e.a);
        return true;
    });
    Handle<Collider2D> self(&collider);
    for (auto& h : partners) {
        Collider2D* partner = h.Get();
        if (!partner || !self) continue;
        const Scene* scene = partner->gameObject().scene();
        if (!scene || !scene->isLoaded() || partner->gameObject().isDestroyPending()) continue;
        Notify(*partner, collider, &Component::OnTriggerExit2D);
    }
}

void PhysicsWorld::OnWorldReset() {
    // Every component has left already; clear what might remain and start a fresh world.
    for (Collider2D* c : colliders_) {
        // Pointers are only cleared, not destroyed one by one, because the bodies and fixtures are
        // freed with the world below.
        c->fixtures_.clear();
        c->fixtureBody_ = c->ownBody_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
    colliders_.clear();
    bodies_.clear();
    bodyOf_.clear();
    pairs_.clear();
    events_.clear();
    delivering_.clear();
    staying_.clear();
    kinematicContacts_.clear();
    kinematicNow_.clear();
    world_.reset();
    gravity_ = {0, -9.81f};
}

}  // namespace engine
