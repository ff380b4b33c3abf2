#include "PhysicsFixture.h"

using namespace engine;
using physicstest::Journal;
using physicstest::PhysicsFixture;
using Lines = std::vector<std::string>;

namespace {

class PointerEvents : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        knob = Box("Knob", {0, 0, 0}, {2, 2});
        Listen(knob);
    }
    void Touch(InputEvent::Kind kind, int finger, Vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.button = finger;
        e.position = ScreenOf(p);
        Input::Push(e);
        Frames();
    }
    GameObject* knob = nullptr;
};

TEST_F(PointerEvents, PressHoldsAndReleasesWhereverThePointerGoes) {
    Press({0.5f, 0.5f});
    EXPECT_EQ(Journal(), (Lines{"Knob.Down", "Knob.Enter"}));
    MoveTo({8, -4});
    Frames(2);
    MoveTo({-0.5f, 0});
    Release({7, 4});
    EXPECT_EQ(Journal(), (Lines{"Knob.Down", "Knob.Enter", "Knob.Drag", "Knob.Exit", "Knob.Drag", "Knob.Drag",
                                "Knob.Drag", "Knob.Enter", "Knob.Up", "Knob.Exit"}));
    Frames(3);
    EXPECT_EQ(Journal().size(), 10u);  // nothing more once released
}

// A quick touch, or a slow frame: the press and the release both arrive in one frame.
TEST_F(PointerEvents, DownAndUpInOneFrameStillPressAndRelease) {
    using K = InputEvent::Kind;
    const struct {
        const char* name;
        K down, up;
    } cases[] = {{"mouse", K::MouseDown, K::MouseUp}, {"touch", K::TouchDown, K::TouchUp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Frames();
        Journal().clear();
        for (K kind : {c.down, c.up}) {
            InputEvent e;
            e.kind = kind;
            e.position = ScreenOf({0.5f, 0.5f});
            Input::Push(e);
        }
        Frames();
        EXPECT_EQ(Journal(), (Lines{"Knob.Down", "Knob.Up", "Knob.Enter"}));
        Frames(2);
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Knob.Drag"), 0);
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Knob.Up"), 1);
    }
}

TEST_F(PointerEvents, APressOverEmptySpaceThatSlidesOntoAColliderIsNoPress) {
    Press({5, 0});
    MoveTo({0, 0});
    Release({0, 0});
    EXPECT_EQ(Journal(), (Lines{"Knob.Enter"}));
}

TEST_F(PointerEvents, TheNearestColliderInFrontTakesThePressUnlessItIgnoresRaycasts) {
    struct Case {
        int wallLayer;
        bool wallActive;
        const char* expected;
    } cases[] = {
        {10, true, "Wall.Down"},
        {0, true, "Wall.Down"},
        {Physics2D::kIgnoreRaycastLayer, true, "Knob.Down"},
        {10, false, "Knob.Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GameObject* wall = Box("Wall", {0, 0, -5}, {19.2f, 10.8f});
        wall->SetLayer(c.wallLayer);
        wall->SetActive(c.wallActive);
        Listen(wall);
        Journal().clear();
        Press({0, 0});
        Release({0, 0});
        ASSERT_FALSE(Journal().empty());
        EXPECT_EQ(Journal().front(), c.expected);
        world.DestroyImmediate(wall);
    }
}

TEST_F(PointerEvents, APointerBlockerKeepsPressesFromTheWorld) {
    SetPointerBlockedQuery([](Vec2 screen) { return screen.x < 960; });  // a panel over the left half
    GameObject* right = Box("Right", {4, 0, 0});
    Listen(right);
    knob->transform().SetPosition({-4, 0, 0});
    Press({-4, 0});
    Release({-4, 0});
    Press({4, 0});
    Release({4, 0});
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Knob.Down"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Right.Down"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Right.Up"), 1);
}

TEST_F(PointerEvents, DisabledCollidersAreNotPressedButAHeldOneStillHearsItsRelease) {
    auto* collider = knob->GetComponent<Collider2D>();
    collider->SetEnabled(false);
    Press({0, 0});
    Release({0, 0});
    EXPECT_TRUE(Journal().empty());

    collider->SetEnabled(true);
    Press({0, 0});
    collider->SetEnabled(false);  // e.g. a drag that locks its piece while it is held
    Frames();
    Release({0, 0});
    EXPECT_EQ(Journal(), (Lines{"Knob.Down", "Knob.Enter", "Knob.Drag", "Knob.Exit", "Knob.Up"}));
}

TEST_F(PointerEvents, OnlyTheFirstFingerPressesAndItsLiftReleases) {
    GameObject* other = Box("Other", {4, 0, 0});
    Listen(other);
    Touch(InputEvent::Kind::TouchDown, 1, {0, 0});
    Touch(InputEvent::Kind::TouchDown, 2, {4, 0});
    Touch(InputEvent::Kind::TouchUp, 2, {4, 0});
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Other.Down"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Knob.Up"), 0);
    Touch(InputEvent::Kind::TouchUp, 1, {4, 0});
    EXPECT_EQ(Journal().front(), "Knob.Down");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Knob.Up"), 1);
}

TEST_F(PointerEvents, AnObjectDestroyedByItsOwnPressGetsNothingMore) {
    Listen(knob);  // a second listener, after the one that destroys
    knob->GetComponent<physicstest::Probe>()->onMouseDown = [this] { world.DestroyImmediate(knob); };
    Press({0, 0});
    Frames(2);
    Release({0, 0});
    EXPECT_EQ(Journal(), (Lines{"Knob.Down"}));
    EXPECT_EQ(world.Find("Knob"), nullptr);
}

}  // namespace

// The world is picked on pointer events only (the collider events and the interface's
// fall-through to the world alike): a press, a release, a move, or a hovered object that can
// no longer be picked. A twin at the knob's depth, drawn below it, makes every pick there
// ask the draw order.
TEST_F(PointerEvents, AStillPointerIsNotPickedAgainButEachOfItsEventsIs) {
    Box("Twin", {0, 0, 0}, {2, 2});
    int picks = 0;
    Physics2D::SetDrawOrderQuery([&picks](const GameObject& o) {
        ++picks;
        return o.name() == "Knob" ? 1 : 0;
    });
    auto picked = [&](auto&& step) {
        const int before = picks;
        step();
        return picks > before;
    };
    EXPECT_TRUE(picked([&] { MoveTo({0.5f, 0.5f}); }));
    EXPECT_EQ(Journal(), (Lines{"Knob.Enter"}));
    EXPECT_FALSE(picked([&] { Frames(5); }));
    EXPECT_TRUE(picked([&] { Press({0.5f, 0.5f}); }));
    EXPECT_FALSE(picked([&] { Frames(5); }));  // held still: drags, no picks
    EXPECT_TRUE(picked([&] { MoveTo({0.4f, 0.5f}); }));
    EXPECT_TRUE(picked([&] { Release({0.4f, 0.5f}); }));
    EXPECT_FALSE(picked([&] { Frames(5); }));

    // What moves away under a still pointer is left once the pointer moves; what can no
    // longer be picked is left at once.
    Journal().clear();
    knob->transform().SetPosition({6, 0, 0});
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    MoveTo({0.3f, 0.5f});
    EXPECT_EQ(Journal(), (Lines{"Knob.Exit"}));
    knob->transform().SetPosition({0, 0, -1});
    MoveTo({0.2f, 0.5f});
    EXPECT_EQ(Journal(), (Lines{"Knob.Exit", "Knob.Enter"}));
    knob->GetComponent<Collider2D>()->SetEnabled(false);
    Frames();
    EXPECT_EQ(Journal(), (Lines{"Knob.Exit", "Knob.Enter", "Knob.Exit"}));
}
