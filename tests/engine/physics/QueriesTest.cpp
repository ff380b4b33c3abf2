/*
 * Checks what the physics queries find: rays from the camera into depth, picks from a screen
 * point, point tests, rays within the plane, and the screen position of a collider. Tests place
 * objects at chosen depths and compare the name of what is found with the expected one, with
 * "none" for a miss. No world step runs before a query, so the answers must follow the transforms
 * and settings of that moment. The draw-order and pointer-blocking hooks are global, and the
 * fixture clears them after each test.
 */
#include "PhysicsFixture.h"

#include "engine/core/ScreenLocator.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

std::string NameOf(const RaycastHit2D& hit) { return hit ? hit.collider->gameObject().name() : "none"; }

class Queries : public PhysicsFixture {};

TEST_F(Queries, RayPicksTheNearestEnabledActiveColliderInTheMaskWithinReach) {
    // The camera sits at z = -10 and its rays run parallel to the z axis, so a hit's distance is
    // the object's z plus 10: 9 for Front, 10 for Back. Off and Hidden are nearer than both and
    // would win if disabled colliders or inactive objects were not skipped.
    Box("Back", {0, 0, 0}, {4, 4});
    Box("Front", {0, 0, -1}, {2, 2})->SetLayer(5);
    Box("Off", {0, 0, -2}, {2, 2})->GetComponent<Collider2D>()->SetEnabled(false);
    Box("Hidden", {0, 0, -3}, {2, 2})->SetActive(false);
    Box("Deep", {5, 0, 15}, {2, 2});  // 25 units from the camera

    // At x = 1.5 the ray passes Front, which extends to 1, and meets Back, which extends to 2. A
    // reach of 8.5 stops short of Front at 9. The distance is not compared for a miss.
    struct Case {
        Vec2 point;
        int mask;
        float reach;
        const char* expected;
        float distance;
    } cases[] = {
        {{0, 0}, Physics2D::kAllLayers, 20, "Front", 9},
        {{0, 0}, ~(1 << 5), 20, "Back", 10},
        {{1.5f, 0}, Physics2D::kAllLayers, 20, "Back", 10},
        {{0, 0}, 1 << 5, 8.5f, "none", 0},
        {{5, 0}, Physics2D::kAllLayers, 20, "none", 0},
        {{5, 0}, Physics2D::kAllLayers, 30, "Deep", 25},
        {{9, 0}, Physics2D::kAllLayers, 100, "none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("at (") + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ") expecting " + c.expected);
        const RaycastHit2D hit = Physics2D::GetRayIntersection(RayAt(c.point), c.reach, c.mask);
        EXPECT_EQ(NameOf(hit), c.expected);
        if (hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
            EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
        }
    }
}

// What the pointer's consumers pick from the screen: the ray's nearest collider, unless the
// layer drawn over the world claims the point (the left half here).
TEST_F(Queries, PickSeesThroughTheCameraUnlessTheLayerAboveClaimsThePoint) {
    Box("Near", {-4, 0, -1}, {2, 2});
    Box("Far", {-4, 0, 5}, {2, 2})->SetLayer(3);  // 15 units from the camera
    Box("Right", {4, 0, 0}, {2, 2});
    SetPointerBlockedQuery([](Vec2 screen) { return screen.x < 960; });
    const auto name = [](GameObject* o) { return o ? o->name() : std::string("none"); };
    // At x = -4 the screen x is 960 - 400 = 560, inside the claimed half, so Pick finds nothing
    // where PickWorld finds Near. The last row misses in both because Far is 15 units away and the
    // reach is 12.
    const struct {
        Vec2 point;
        int mask;
        float reach;
        const char* picked;
        const char* inTheWorld;  // what PickWorld sees, with nothing asked above
    } cases[] = {
        {{4, 0}, Physics2D::kAllLayers, 20, "Right", "Right"},
        {{4, 0}, 1 << 3, 20, "none", "none"},
        {{-4, 0}, Physics2D::kAllLayers, 20, "none", "Near"},
        {{-4, 0}, 1 << 3, 20, "none", "Far"},
        {{-4, 0}, 1 << 3, 12, "none", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("at x ") + std::to_string(c.point.x) + " expecting " + c.inTheWorld);
        EXPECT_EQ(name(Pick(ScreenOf(c.point), c.mask, c.reach)), c.picked);
        EXPECT_EQ(name(PickWorld(ScreenOf(c.point), c.mask, c.reach)), c.inTheWorld);
    }
    // From a camera moved 8 units to the left, the right box is off screen.
    GameObject* side = world.CreateObject("Side");
    // This camera sees x from -17.6 to 1.6. ScreenOf still converts through the fixture's camera,
    // so world x = 4 becomes pixel 1360, which the side camera maps to x = -4, where Near stands;
    // pixel 560 maps to the empty x = -12.
    side->transform().SetPosition({-8, 0, -10});
    auto* sideCamera = side->AddComponent<Camera>();
    sideCamera->isMain = false;
    EXPECT_EQ(name(PickWorld(ScreenOf({-4, 0}), Physics2D::kAllLayers, 20, sideCamera)), "none");
    EXPECT_EQ(name(PickWorld(ScreenOf({4, 0}), Physics2D::kAllLayers, 20, sideCamera)), "Near");
}

TEST_F(Queries, AtEqualDepthTheLaterSiblingThenTheDrawOrderWins) {
    GameObject* root = world.CreateObject("Root");
    GameObject* a = Box("A", {0, 0, 0}, {2, 2}, &root->transform());
    GameObject* b = Box("B", {0, 0, 0}, {2, 2}, &root->transform());
    EXPECT_EQ(NameOf(Physics2D::GetRayIntersection(RayAt({0, 0}))), "B");
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(NameOf(Physics2D::GetRayIntersection(RayAt({0, 0}))), "A");
    // B is the earlier sibling by now, so its win shows that a higher draw order outranks the
    // sibling order.
    Physics2D::SetDrawOrderQuery([&](const GameObject& o) { return &o == b ? 1 : 0; });
    EXPECT_EQ(NameOf(Physics2D::GetRayIntersection(RayAt({0, 0}))), "B");
    // A child draws over its parent.
    Box("Child", {0, 0, 0}, {2, 2}, &a->transform());
    Physics2D::SetDrawOrderQuery(nullptr);
    EXPECT_EQ(NameOf(Physics2D::GetRayIntersection(RayAt({0, 0}))), "Child");
}

TEST_F(Queries, PointTestsFollowRotationScaleOffsetAndConcaveOutlines) {
    GameObject* turned = Box("Turned", {10, 0, 0}, {2, 2});
    turned->transform().SetRotation(45);  // a diamond reaching 1.414 along the axes

    GameObject* wide = world.CreateObject("Wide");
    wide->transform().SetPosition({20, 0, 0});
    wide->transform().SetLocalScale({2, 1, 1});
    wide->AddComponent<CircleCollider2D>()->radius = 0.5f;  // the larger scale wins: radius 1

    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({30, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* ell = world.CreateObject("Ell", &parent->transform());
    auto* poly = ell->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, 4 x 4 world units
    // The offset is applied before the parent's scale: corner (0, 0) becomes (-1, -1), then (-2,
    // -2), and lands at (28, -2). The notch is the part above y = 0 and right of x = 30.
    poly->offset = {-1, -1};

    // The cut corner would be inside the unturned box, but 0.9 + 0.9 = 1.8 exceeds the diamond's
    // 1.414. The "L edge" point lies exactly on the stem's side, and the outline counts as inside.
    struct Case {
        const char* what;
        Vec2 point;
        bool inside;
    } cases[] = {
        {"diamond tip", {11.35f, 0}, true},     {"diamond cut corner", {10.9f, 0.9f}, false},
        {"circle side", {20.95f, 0}, true},     {"circle top", {20, 1.05f}, false},
        {"L foot", {31.5f, -1.5f}, true},       {"L stem", {28.5f, 1.5f}, true},
        {"L notch", {31.5f, 1.5f}, false},      {"L edge", {30, 1.5f}, true},
        {"left of L", {27.9f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) != nullptr, c.inside);
    }

    const Rect b = turned->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.x, 10 - 1.41421f, 1e-4f);
    EXPECT_NEAR(b.w, 2 * 1.41421f, 1e-4f);
    const Rect l = poly->bounds();
    EXPECT_NEAR(l.x, 28, 1e-4f);
    EXPECT_NEAR(l.y, -2, 1e-4f);
    EXPECT_NEAR(l.w, 4, 1e-4f);
}

TEST_F(Queries, OverlapPointAllListsNearestFirstAndRespectsTheMask) {
    // Created out of depth order, so creation order cannot produce the expected list.
    Box("Mid", {0, 0, 0});
    Box("Near", {0, 0, -2})->SetLayer(Physics2D::kIgnoreRaycastLayer);
    Box("Far", {0, 0, 4});
    std::vector<std::string> names;
    for (auto* c : Physics2D::OverlapPointAll({0, 0}, Physics2D::kAllLayers)) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Mid", "Far"}));
    // The default mask leaves out "Ignore Raycast".
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name(), "Mid");
}

TEST_F(Queries, PlaneRaycastHitsTheFirstOutlineAndStartsInsideAtZero) {
    Box("Near", {3, 0, 0}, {2, 2});
    Box("Far", {8, 0, 0}, {2, 2});
    world.CreateObject("Ball")->AddComponent<CircleCollider2D>()->radius = 1;  // at the origin
    Box("Skipped", {-3, 0, 0}, {2, 2})->SetLayer(Physics2D::kIgnoreRaycastLayer);

    RaycastHit2D hit = Physics2D::Raycast({0, -5}, {0, 1});
    EXPECT_EQ(NameOf(hit), "Ball");
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    hit = Physics2D::Raycast({1.5f, 0}, {1, 0});
    EXPECT_EQ(NameOf(hit), "Near");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    hit = Physics2D::Raycast({3, 0}, {1, 0});
    EXPECT_EQ(NameOf(hit), "Near");
    EXPECT_EQ(hit.distance, 0);
    // Far begins at x = 7, which is 2.5 units from the start, so a reach of 2 misses it and 3
    // finds it.
    EXPECT_EQ(NameOf(Physics2D::Raycast({4.5f, 0}, {1, 0}, 2)), "none");
    EXPECT_EQ(NameOf(Physics2D::Raycast({4.5f, 0}, {1, 0}, 3)), "Far");
    // Skipped lies in the way, from x = -4 to -2, but its layer is outside the default mask.
    EXPECT_EQ(NameOf(Physics2D::Raycast({-10, 0}, {1, 0}, 20)), "Ball");
}

TEST_F(Queries, ScreenLocatorGivesAPointInsideTheCollider) {
    GameObject* box = Box("Box", {2, 1, 0}, {1, 1});
    // The offset puts the collider's centre at (2.5, 1), so the expected pixel is 250 right of and
    // 100 above the screen centre.
    box->GetComponent<Collider2D>()->offset = {0.5f, 0};
    const auto p = ScreenPointOf(*box);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 960 + 250, 1e-2f);
    EXPECT_NEAR(p->y, 540 + 100, 1e-2f);

    // A U whose bounds centre falls in its gap: the locator moves into the shape.
    GameObject* cup = world.CreateObject("Cup");
    cup->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const auto q = ScreenPointOf(*cup);
    ASSERT_TRUE(q.has_value());
    const Vec3 w = camera->ScreenToWorldPoint({q->x, q->y, 10});
    EXPECT_FALSE(cup->GetComponent<Collider2D>()->OverlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(cup->GetComponent<Collider2D>()->OverlapPoint(w.xy()));
}

}  // namespace
