#pragma once
// The simulation behind the physics components: the Box2D world, the enabled colliders and
// bodies, the push of transforms before each fixed step, the write-back after it, and the
// contact callbacks, which are delivered after the step (never from inside Box2D).
// Internal to the physics module; scripts use the components and Physics2D.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;

namespace engine {

class ContactRecorder;

class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld() override;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    // Delivers the trigger exits that a collider's disabling left behind, before it goes.
    void FlushExitsOf(Collider2D& collider);

    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    // The enabled rigid body of the object or its nearest ancestor that has one.
    Rigidbody2D* BodyFor(const GameObject& object) const;
    // A collider counts for queries and pointer events.
    bool IsQueryable(const Collider2D& collider) const;

    void Sync();
    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 g);
    int BodyCount() const;

    void OnFixedStep(float dt) override;
    void OnWorldReset() override;

    // Called by the contact listener.
    void ContactBegan(b2Fixture* a, b2Fixture* b);
    void ContactEnded(b2Fixture* a, b2Fixture* b);

private:
    PhysicsWorld();
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
    struct ContactEvent {
        EventKind kind;
        Handle<Collider2D> a, b;
    };
    struct Pair {
        const Collider2D* keyA;  // ordered, so either fixture order finds it
        const Collider2D* keyB;
        Handle<Collider2D> a, b;
        int touching = 0;  // fixture contacts between the two colliders
        bool trigger = false;
        bool enteredThisStep = false;
    };

    b2World& Sim();
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    void DropFixtures(Collider2D& c);
    void BuildFixtures(Collider2D& c, b2Body& body, const ColliderShape& shape);
    void ApplyMass(Rigidbody2D& rb);
    void DestroyBody(b2Body* body);
    void WakeAround(b2Body& body);
    void WriteBack();
    void DeliverEvents();
    Pair* FindPair(const Collider2D* a, const Collider2D* b);
    void UpdateKinematicTriggers();
    void EndKinematicContactsOf(const b2Fixture* fixture);

    std::unique_ptr<ContactRecorder> listener_;
    std::unique_ptr<b2World> world_;  // after the listener, so it goes first
    Vec2 gravity_{0, -9.81f};
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyOf_;
    std::vector<Pair> pairs_;                   // few at a time; kept flat so steps don't allocate
    std::vector<ContactEvent> events_;         // recorded during the step
    std::vector<ContactEvent> delivering_;     // being delivered after it
    std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> staying_;
    // Box2D never lets a kinematic body touch a static or kinematic one, but a trigger must
    // still see a kinematic body (a dragged piece) enter it: those overlaps are found by hand.
    struct FixturePair {
        b2Fixture* a;
        b2Fixture* b;
        bool operator==(const FixturePair&) const = default;
    };
    std::vector<FixturePair> kinematicContacts_, kinematicNow_;
    ColliderShape scratch_;
};

}  // namespace engine
