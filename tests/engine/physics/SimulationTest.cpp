/*
 * Runs the world in fixed steps of 0.02 seconds and checks how bodies, transforms and callbacks
 * follow each other. Objects get a collider, and where needed a Rigidbody2D from Body; Frames then
 * advances the simulation, and the tests read transforms, velocities, the body count or the
 * journal lines written by probes. Most changes made between frames are checked only after a
 * further frame, which gives the simulation the chance to take them in. Expected positions come
 * from plain motion formulas, with tolerances for stepwise integration.
 */
#include "PhysicsFixture.h"

#include <algorithm>

#include "engine/base/Log.h"

using namespace engine;
using physicstest::Journal;
using physicstest::PhysicsFixture;
using physicstest::Probe;

namespace {

constexpr float kG = 9.81f;

class Simulation : public PhysicsFixture {
protected:
    Rigidbody2D* Body(GameObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        return rb;
    }
    static long Count(const std::string& line) { return std::count(Journal().begin(), Journal().end(), line); }
    // A missing line yields the journal's size and so ranks after those present; check the counts
    // before comparing positions.
    static long IndexOf(const std::string& line) {
        return std::find(Journal().begin(), Journal().end(), line) - Journal().begin();
    }
};

TEST_F(Simulation, ADynamicBodyFallsAndWritesItsPoseToTheTransform) {
    GameObject* crate = Box("Crate", {2, 5, 3});
    auto* rb = Body(crate);
    Frames(50);  // one second
    const Vec3 p = crate->transform().position();
    // The formula gives a drop of 4.905. Updating speed before position in 50 steps would give
    // 5.003, so a tolerance of 0.1 leaves little room for a longer step.
    EXPECT_NEAR(p.y, 5 - 0.5f * kG, 0.1f);
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_EQ(p.z, 3);  // depth is ours, not the simulation's
    EXPECT_NEAR(rb->velocity.y, -kG, 0.05f);
    EXPECT_NEAR(rb->position().y, p.y, 1e-4f);
}

TEST_F(Simulation, PlatformsMovedByCodeCarryWhatLandsOnThem) {
    struct Case {
        const char* what;
        bool kinematic;
    } cases[] = {{"kinematic body", true}, {"collider without a body", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty world; SetUp then puts the camera back and clears the
        // journal.
        world.Reset();
        SetUp();
        GameObject* platform = Box("Platform", {-5, 0, 0}, {4, 0.5f});
        if (c.kinematic) Body(platform, RigidbodyType2D::Kinematic);
        GameObject* crate = Box("Crate", {5, 2, 0});
        Body(crate);
        // One frame runs with the platform still at x = -5, so the move must reach a platform that
        // is already simulated. If it did not, the crate would fall past x = 5 with nothing under
        // it.
        Frames();
        platform->transform().SetPosition({5, 0, 0});  // as a tween would
        Frames(60);
        EXPECT_NEAR(crate->transform().position().y, 0.75f, 0.05f);  // resting on the platform
        EXPECT_EQ(platform->transform().position().x, 5);
        if (c.kinematic) {
            EXPECT_NEAR(platform->GetComponent<Rigidbody2D>()->position().x, 5, 1e-4f);
        }
    }
}

TEST_F(Simulation, BodyTypeCanSwitchWhileRunning) {
    enum class Then { Stops, Coasts, Accelerates };
    struct Case {
        RigidbodyType2D to;
        Then then;
    } cases[] = {
        {RigidbodyType2D::Static, Then::Stops},
        {RigidbodyType2D::Kinematic, Then::Coasts},
        {RigidbodyType2D::Dynamic, Then::Accelerates},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.to));
        world.Reset();
        SetUp();
        GameObject* crate = Box("Crate", {0, 0, 0});
        auto* rb = Body(crate);
        Frames(25);
        const float y0 = crate->transform().position().y;
        const float v0 = rb->velocity.y;
        // Without real speed at the switch, stopping and coasting would look alike. Half a second
        // of falling gives about -4.9.
        ASSERT_LT(v0, -2);
        rb->bodyType = c.to;
        Frames(25);
        const float dy = crate->transform().position().y - y0;
        switch (c.then) {
            case Then::Stops:
                EXPECT_EQ(dy, 0);
                EXPECT_EQ(rb->velocity.y, 0);
                break;
            case Then::Coasts:
                EXPECT_NEAR(dy, v0 * 0.5f, 0.01f);
                break;
            case Then::Accelerates:
                // Over the next half second the speed at the switch contributes v0 * 0.5, and
                // gravity adds a further drop of about 1.23.
                EXPECT_NEAR(dy, v0 * 0.5f - 0.5f * kG * 0.25f, 0.1f);
                break;
        }
    }
    // And back: a static body made dynamic starts to fall.
    GameObject* pillar = Box("Pillar", {5, 0, 0});
    auto* rb = Body(pillar, RigidbodyType2D::Static);
    Frames(10);
    EXPECT_EQ(pillar->transform().position().y, 0);
    rb->bodyType = RigidbodyType2D::Dynamic;
    Frames(10);
    EXPECT_LT(pillar->transform().position().y, -0.1f);
}

TEST_F(Simulation, ARestingBodyWakesWhenItsSettingsChange) {
    GameObject* bug = Box("Bug", {0, 0, 0});
    auto* rb = Body(bug);
    rb->gravityScale = 0;
    Frames(100);  // long enough to fall asleep
    // Box2D does not move a sleeping body, so the new gravityScale would have no effect unless the
    // change also woke it.
    rb->gravityScale = 1;
    Frames(10);
    EXPECT_LT(bug->transform().position().y, -0.1f);
}

TEST_F(Simulation, AFallingBodyEntersAndLeavesATriggerThenLandsOnTheGround) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {4, 1});
    gate->GetComponent<Collider2D>()->isTrigger = true;
    Probe* gateProbe = Listen(gate);
    Listen(Box("Ground", {0, -3, 0}, {10, 1}));
    GameObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({0, 3, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    Body(ball);
    Listen(ball);
    // Three seconds, while the ball reaches the ground after about one. The rest of the time it
    // lies still, so the counts of 1 below also show that a lasting contact is not reported again.
    Frames(150);

    for (const char* line : {"Ball.TriggerEnter:Gate", "Gate.TriggerEnter:Ball", "Ball.TriggerExit:Gate",
                             "Gate.TriggerExit:Ball", "Ball.CollisionEnter:Ground", "Ground.CollisionEnter:Ball"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Count(line), 1);
    }
    EXPECT_LT(IndexOf("Gate.TriggerEnter:Ball"), IndexOf("Gate.TriggerExit:Ball"));
    EXPECT_LT(IndexOf("Gate.TriggerExit:Ball"), IndexOf("Ball.CollisionEnter:Ground"));
    EXPECT_GT(gateProbe->stays, 0);
    EXPECT_EQ(Count("Gate.CollisionEnter:Ball"), 0);
    EXPECT_NEAR(ball->transform().position().y, -3 + 0.5f + 0.25f, 0.05f);
}

TEST_F(Simulation, ATriggerHearsTheExitOfWhatIsDisabledOrDestroyedInsideIt) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {10, 4});
    zone->GetComponent<Collider2D>()->isTrigger = true;
    Listen(zone);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -2, 0 and 2, all within the zone's -5 to 5. Without gravity the balls
        // stay there, so an exit can come only from what is done to them below.
        GameObject* b = Box("Ball" + std::to_string(i), {float(i) * 2 - 2, 0, 0}, {0.5f, 0.5f});
        Body(b)->gravityScale = 0;
        balls.push_back(b);
    }
    Frames(2);
    ASSERT_EQ(Count("Zone.TriggerEnter:Ball0") + Count("Zone.TriggerEnter:Ball1") + Count("Zone.TriggerEnter:Ball2"), 3);

    // Three ways of leaving, each with exactly one exit expected. The probe reads the other
    // object's name in the callback, so that object must still be readable then, even when it is
    // being destroyed.
    balls[0]->GetComponent<Collider2D>()->SetEnabled(false);
    Destroy(balls[1]);
    world.DestroyImmediate(balls[2]);
    Frames(2);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball0"), 1);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball1"), 1);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball2"), 1);
}

TEST_F(Simulation, ACallbackMayDestroyTheOtherObjectAtOnce) {
    GameObject* ear = Box("Ear", {0, 0, 0}, {2, 1});
    ear->GetComponent<Collider2D>()->isTrigger = true;
    // The probe writes its line before it runs this hook, so this listener accounts for the one
    // expected entry. It must be added first: the test is about a listener called after the drop
    // is gone.
    Listen(ear)->onTriggerEnter = [this](Collider2D& other) { world.DestroyImmediate(&other.gameObject()); };
    Listen(ear);  // a second listener must not see the destroyed drop
    GameObject* drop = Box("Drop", {0, 2, 0}, {0.3f, 0.3f});
    Body(drop);
    Frames(60);
    EXPECT_EQ(world.Find("Drop"), nullptr);
    EXPECT_EQ(Count("Ear.TriggerEnter:Drop"), 1);
}

TEST_F(Simulation, AddForceIsAPlainForceOverOneStep) {
    GameObject* baby = Box("Baby", {0, 0, 0});
    auto* rb = Body(baby);
    rb->gravityScale = 0;
    rb->mass = 2;
    Frames();
    rb->AddForce({10, 0});
    Frames();
    // An acceleration of 10 / 2 = 5 over 0.02 seconds gives 0.1. The same speed ten frames later
    // shows that the force acted for one step only and that nothing damps the body.
    EXPECT_NEAR(rb->velocity.x, 10.f / 2.f * 0.02f, 1e-5f);
    Frames(10);
    EXPECT_NEAR(rb->velocity.x, 0.1f, 1e-5f);
}

TEST_F(Simulation, MovePositionArrivesWithinOneStep) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic, RigidbodyType2D::Static}) {
        SCOPED_TRACE(int(type));
        GameObject* o = Box("Mover", {0, 0, 0});
        auto* rb = Body(o, type);
        rb->gravityScale = 0;
        Frames();
        rb->MovePosition({3, -1});
        Frames();
        EXPECT_NEAR(o->transform().position().x, 3, 1e-4f);
        EXPECT_NEAR(o->transform().position().y, -1, 1e-4f);
        // The move covered 3 units in one step; if that speed remained, five more steps would
        // carry the mover to x = 18.
        Frames(5);
        EXPECT_NEAR(o->transform().position().x, 3, 1e-4f);  // no drift left over from the sweep
        world.DestroyImmediate(o);
    }
}

TEST_F(Simulation, ScenesSetBodiesAndCollidersByName) {
    ASSERT_TRUE(world.LoadSceneFromText("Fields", R"({"objects": [
        {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Cart", "position": [0, 0, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [1, 0], "gravityScale": 0.5,
             "freezeRotation": true, "simulated": true, "mass": 3},
            {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true}]},
        {"name": "Wheel", "position": [5, 0, 0], "components": [{"type": "CircleCollider2D", "radius": 0.25}]},
        {"name": "Roof", "position": [-5, 0, 0], "components": [
            {"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [1, 1]]}]}
    ]})", LoadSceneMode::Single));
    // 50 steps at speed 1 take the cart to x = 1, so its box begins at 1 + 0.5 - 1 = 0.5.
    Frames(50);
    GameObject* cart = world.Find("Cart");
    EXPECT_NEAR(cart->transform().position().x, 1, 1e-3f);  // a kinematic body keeps its velocity
    EXPECT_TRUE(cart->GetComponent<Collider2D>()->isTrigger);
    EXPECT_NEAR(cart->GetComponent<Collider2D>()->bounds().x, 0.5f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({5.2f, 0})->gameObject().name(), "Wheel");
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 0.5f})->gameObject().name(), "Roof");
    // Inside the roof's bounding box but above its slope, which is at y = 0.6 here, so the outline
    // itself must be tested.
    EXPECT_EQ(Physics2D::OverlapPoint({-3.6f, 0.9f}), nullptr);
}

TEST_F(Simulation, AnOutlineThatCannotCollideIsReported) {
    // The bow tie's edges cross at (1, 1). Two corners enclose no area and are reported in the
    // same words, while a dent alone is accepted.
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        bool reported;
    } cases[] = {
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true},
        {"two corners", {{0, 0}, {1, 0}}, true},
        {"concave arrow", {{0, 0}, {2, 1}, {0, 2}, {1, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise the report from an earlier case would still be found and the arrow would fail.
        EngineLog::ClearHistory();
        GameObject* o = world.CreateObject(c.what);
        o->AddComponent<PolygonCollider2D>()->points = c.points;
        Frames();
        EXPECT_EQ(EngineLog::Contains("crosses itself"), c.reported);
        world.DestroyImmediate(o);
    }
}

TEST_F(Simulation, BodiesLeaveWithTheirComponentsAndTheWorldReset) {
    GameObject* a = Box("A", {0, 0, 0});
    GameObject* b = Box("B", {3, 0, 0});
    GameObject* crate = Box("Crate", {6, 5, 0});
    auto* rb = Body(crate);
    Frames();
    // A collider without a Rigidbody2D has a body too, so A and B count along with the crate.
    EXPECT_EQ(Physics2D::BodyCount(), 3);
    Destroy(a);
    b->GetComponent<Collider2D>()->SetEnabled(false);
    Frames();
    EXPECT_EQ(Physics2D::BodyCount(), 1);

    // Without its rigid body the crate's collider stays where it is, as a static body.
    Destroy(rb);
    Frames();
    const float y = crate->transform().position().y;
    Frames(10);
    EXPECT_EQ(crate->transform().position().y, y);
    EXPECT_EQ(Physics2D::BodyCount(), 1);

    world.Reset();
    // No frame runs after the reset, so Reset itself must remove the bodies.
    EXPECT_EQ(Physics2D::BodyCount(), 0);
}

}  // namespace
