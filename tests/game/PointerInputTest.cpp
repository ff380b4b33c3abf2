// Tap dispatch through the real input path: raw pointer events at exact pixels, the swipe
// sorting of DirectionController and the four Clicked events PlayerController raises.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "game/controller/DirectionController.h"
#include "game/controller/InputController.h"
#include "game/controller/PlayerController.h"
#include "game/function/Clicked.h"

namespace {

using Amberlane::Controller::Direction;
using Amberlane::Controller::DirectionController;
using Amberlane::Controller::InputController;
using Amberlane::Function::Clicked;
using engine::InputEvent;
using engine::Vec2;

// One counter for each of the four Clicked events, so a single comparison shows both what was
// raised and what stayed silent. Assigning {} sets all four back to zero between steps.
struct Heard {
    int down = 0, downAny = 0, up = 0, upAny = 0;
    bool operator==(const Heard&) const = default;
};

// gtest finds this overload through the argument's type and prints a failed comparison with named
// counts, such as {down 1, downAny 1, up 0, upAny 1}. It has to stay in the same namespace as
// Heard for that lookup to work.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{down " << h.down << ", downAny " << h.downAny << ", up " << h.up << ", upAny " << h.upAny << "}";
}

class PointerInputTest : public gametest::RuntimeTest {
protected:
    // The base runs first because it sets the screen size, clears the swipe direction and opens
    // the sound recorder before the world loads. At 100 px a unit, A lies at pixel (560, 540) and
    // B at (1360, 540), and each 3-unit collider reaches 150 px from its centre. Only A names a
    // sound.
    void SetUp() override {
        RuntimeTest::SetUp();
        LoadWorld(R"(
            { "name": "Input", "components": [ { "type": "DirectionController" }, { "type": "PlayerController" } ] },
            { "name": "A", "position": [-4, 0, 0],
              "components": [ { "type": "BoxCollider2D", "size": [3, 3] }, { "type": "Clicked", "audioId": "S1_Click" } ] },
            { "name": "B", "position": [4, 0, 0],
              "components": [ { "type": "BoxCollider2D", "size": [3, 3] }, { "type": "Clicked" } ] })");
        Listen("A", a);
        Listen("B", b);
    }
    // The listeners keep a reference to the counter, so it must outlive any event the object can
    // still raise. They hang on the object found now: after another LoadWorld the new object of
    // that name has to be listened to again.
    void Listen(const std::string& path, Heard& heard) {
        auto* clicked = Get<Clicked>(path);
        // A failed ASSERT leaves only this helper; the calling test carries on with its counters
        // at zero.
        ASSERT_NE(clicked, nullptr);
        clicked->_event_ClickDown.AddListener([&heard] { ++heard.down; });
        clicked->_event_ClickDown_AnyDirection.AddListener([&heard] { ++heard.downAny; });
        clicked->_event_ClickUp.AddListener([&heard] { ++heard.up; });
        clicked->_event_ClickUp_AnyDirection.AddListener([&heard] { ++heard.upAny; });
    }
    Heard a, b;
};

// The JSON gives neither object a layer, so the 10 has to come from the Clicked component.
TEST_F(PointerInputTest, ClickedMovesItsObjectToTheClickableLayer) {
    EXPECT_EQ(Find("A")->layer(), 10);
    EXPECT_EQ(Find("B")->layer(), 10);
}

// The longer axis picks the direction and must reach 30 px. (29, 29) is still a tap although its
// diagonal is about 41 px, and (31, 30) goes right because x is longer by one. Every travel stays
// within the 150 px from A's centre to its edge, so the lift always lands on A.
TEST_F(PointerInputTest, TravelDecidesBetweenTapAndSwipe) {
    const struct {
        Vec2 travel;  // pixels
        Direction direction;
        bool tap;
    } cases[] = {
        {{29, 0}, Direction::none, true},   {{30, 0}, Direction::right, false},
        {{-30, 0}, Direction::left, false}, {{0, 30}, Direction::up, false},
        {{0, -29}, Direction::none, true},  {{0, -30}, Direction::down, false},
        {{30, 30}, Direction::up, false},   // a tie goes to the vertical axis
        {{-40, -40}, Direction::down, false}, {{31, 30}, Direction::right, false},
        {{29, 29}, Direction::none, true},  {{-29, 29}, Direction::none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "travel (" << c.travel.x << ", " << c.travel.y << ")");
        // The plain down event looks at the direction left by the stroke before. Without this
        // reset, the case after a swipe would hear no plain down.
        DirectionController::ResetDirections();
        a = {};
        const Vec2 start = PixelOf("A");
        Stroke(start, start + c.travel, 3);
        EXPECT_EQ(DirectionController::Direction(), c.direction);
        // The down is raised before the pointer has moved, so both down counts are 1 for swipes
        // too. Only the plain up depends on the travel.
        EXPECT_EQ(a, (Heard{1, 1, c.tap ? 1 : 0, 1}));
    }
}

// Calls the sorting functions directly, without input or frames. A travel equal to the range
// already counts: -80 with range 80 is left, -79 is none. The immediate form has no range, so a
// single pixel gives a direction and only zero travel gives none.
TEST_F(PointerInputTest, TheRuleOnItsOwn) {
    const struct {
        Vec2 from, to;
        float range;
        Direction withRange, immediate;
    } cases[] = {
        {{0, 0}, {0, 0}, 30, Direction::none, Direction::none},
        {{0, 0}, {1, 0}, 30, Direction::none, Direction::right},
        {{0, 0}, {-1, 1}, 30, Direction::none, Direction::up},
        {{10, 10}, {10, 9}, 1, Direction::down, Direction::down},
        {{0, 0}, {-80, 10}, 80, Direction::left, Direction::left},
        {{0, 0}, {-79, 10}, 80, Direction::none, Direction::left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.to.x - c.from.x << ", " << c.to.y - c.from.y << ")");
        EXPECT_EQ(DirectionController::GetDirection(c.from, c.to, c.range), c.withRange);
        EXPECT_EQ(DirectionController::ImmediateDirectionHandle(c.from, c.to), c.immediate);
    }
}

// The direction of a stroke stays set until the next one is sorted, which happens at its end. A
// down is therefore judged by the previous stroke and an up by its own.
TEST_F(PointerInputTest, ATouchRightAfterASwipeIsNoTapDownButCanBeATapUp) {
    const Vec2 start = PixelOf("A");
    Stroke(start, start + Vec2{0, -60});
    ASSERT_EQ(DirectionController::Direction(), Direction::down);
    // Drops the counts of the swipe itself, which also began and ended on A.
    a = {};
    Tap(start);
    // Its down still sees the swipe before it; its up sees itself, a tap.
    EXPECT_EQ(a, (Heard{0, 1, 1, 1}));
    a = {};
    // The tap before left the direction at none, so this time the plain down is heard as well.
    Tap(start);
    EXPECT_EQ(a, (Heard{1, 1, 1, 1}));
}

// Each event goes to the object under the pointer at that moment. A is not told about a lift
// elsewhere, and B hears an up without having had a down.
TEST_F(PointerInputTest, PressOnOneObjectAndLiftOnAnotherSplitsTheEvents) {
    Stroke(PixelOf("A"), PixelOf("B"));
    EXPECT_EQ(a, (Heard{1, 1, 0, 0}));
    EXPECT_EQ(b, (Heard{0, 0, 0, 1}));  // 800 px: a swipe, so no tap up
}

TEST_F(PointerInputTest, BothDownChecksPlayTheSoundOnTheSameFrame) {
    Tap(PixelOf("A"));
    // The plain down and the any-direction down each play the sound, so one tap gives two Play
    // calls.
    EXPECT_EQ(Count(engine::AudioCallKind::Play, "S1_Click"), 2);
    Stroke(PixelOf("A"), PixelOf("A") + Vec2{50, 0});
    Tap(PixelOf("A"));  // after a swipe only the any-direction down plays it
    // The running total is 2 from the first tap, 2 from the down of the swipe, which follows a
    // tap, and 1 from the last tap, which follows a swipe: 5.
    EXPECT_EQ(Count(engine::AudioCallKind::Play, "S1_Click"), 5);
}

// A quick touch, or a slow frame: the press and the release both arrive in one frame. The
// touch is sorted by itself, so even right after a swipe its down counts as after a tap.
TEST_F(PointerInputTest, DownAndUpInOneFrameIsATap) {
    using K = InputEvent::Kind;
    const struct {
        const char* name;
        K down, up;
        Heard heard;
    } cases[] = {
        {"mouse", K::MouseDown, K::MouseUp, {1, 1, 1, 1}},
        {"touch", K::TouchDown, K::TouchUp, {1, 1, 1, 1}},
        {"touch taken by the system", K::TouchDown, K::TouchCancel, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Input::Reset();
        Frames(1);
        // Leaves a swipe behind, 80 px up and still on B. A down judged by it would not count as a
        // plain down, so the expected counts show that the new touch is sorted first.
        Stroke(PixelOf("B"), PixelOf("B") + Vec2{0, 80});
        ASSERT_EQ(DirectionController::Direction(), Direction::up);
        a = {};
        // Both events are pushed before a frame runs. The Down and Up helpers can't do this, since
        // each runs a frame of its own.
        Push(c.down, PixelOf("A"));
        Push(c.up, PixelOf("A"));
        Frames(1);
        EXPECT_EQ(a, c.heard);
        // Holds for the cancelled touch too: it raises nothing on A, yet it replaces the old swipe
        // with none.
        EXPECT_EQ(DirectionController::Direction(), Direction::none);
        // Two idle frames show that nothing is raised late or a second time.
        Frames(2);
        EXPECT_EQ(a, c.heard);
    }
}

// The 45 px travel passes the 30 px limit, so the cancel leaves the direction at up. The down
// events were raised while the touch was still good and stay counted; neither up event follows,
// not even the any-direction one.
TEST_F(PointerInputTest, ACancelledTouchIsSortedButRaisesNoUp) {
    const Vec2 start = PixelOf("A");
    Push(InputEvent::Kind::TouchDown, start);
    Frames(1);
    Push(InputEvent::Kind::TouchMove, start + Vec2{0, 45});
    Frames(1);
    Push(InputEvent::Kind::TouchCancel, start + Vec2{0, 45});
    Frames(1);
    EXPECT_EQ(DirectionController::Direction(), Direction::up);
    EXPECT_EQ(a, (Heard{1, 1, 0, 0}));
    Frames(2);
    EXPECT_EQ(a, (Heard{1, 1, 0, 0}));
}

TEST_F(PointerInputTest, TwoFingersUseTheFirstForTapsAndSortNothing) {
    // The last argument is the finger's id, which Push stores in the event's button field. It must
    // stay the same through a finger's down, move and up.
    Push(InputEvent::Kind::TouchDown, PixelOf("B"), 1);
    Frames(1);
    EXPECT_EQ(b.downAny, 1);
    // A second finger: neither its begin nor any end is sorted while both are down.
    Push(InputEvent::Kind::TouchDown, PixelOf("A"), 2);
    Frames(1);
    EXPECT_EQ(a.downAny, 0);
    // 100 px would be a swipe to the right if it were sorted. It also stays within B's 150 px half
    // width, so the lift still finds B.
    Push(InputEvent::Kind::TouchMove, PixelOf("B") + Vec2{100, 0}, 1);
    Push(InputEvent::Kind::TouchUp, PixelOf("B") + Vec2{100, 0}, 1);
    Frames(1);
    // The first finger's lift is dispatched (it is first in the list) but not sorted, so it
    // still counts as a tap.
    EXPECT_EQ(DirectionController::Direction(), Direction::none);
    EXPECT_EQ(b, (Heard{1, 1, 1, 1}));
    EXPECT_EQ(a, (Heard{}));
}

TEST_F(PointerInputTest, InputPositionIsZeroWithoutATouch) {
    const InputController& input = InputController::instance();
    EXPECT_FALSE(input.IsTouch());
    // Zero stands for no touch here, so a caller needs IsTouch to tell it from a touch at the
    // screen's corner.
    EXPECT_EQ(input.InputPosition(), (engine::Vec3{0, 0, 0}));
    Down({300, 200});
    EXPECT_TRUE(input.IsTouch());
    EXPECT_EQ(input.InputPosition(), (engine::Vec3{300, 200, 0}));
    MoveTo({310, 200});
    EXPECT_TRUE(input.Left());
    Up({310, 200});
    // Up has already run the frame of the release; the position is checked after one more.
    Frames(1);
    EXPECT_EQ(input.InputPosition(), (engine::Vec3{0, 0, 0}));
}

// The camera stands at z -10, so Near at 9.5 is 19.5 units away and within reach, while Far at
// 10.5 is 20.5 away and is missed. Plain is on the right layer but has no Clicked.
TEST_F(PointerInputTest, RaysSeeOnlyClickedObjectsOnTheirLayerWithinTwentyUnits) {
    const struct {
        const char* name;
        const char* layerAndComponents;
        float z;
        bool heard;
    } cases[] = {
        {"Near", R"("components": [ { "type": "BoxCollider2D" }, { "type": "Clicked" } ])", 9.5f, true},
        {"Far", R"("components": [ { "type": "BoxCollider2D" }, { "type": "Clicked" } ])", 10.5f, false},
        {"Plain", R"("layer": 10, "components": [ { "type": "BoxCollider2D" } ])", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWorld(std::string(R"({ "name": "Input", "components": [ { "type": "DirectionController" },
                                   { "type": "PlayerController" } ] },
                                 { "name": ")") + c.name + R"(", "position": [0, 0, )" + std::to_string(c.z) +
                  "], " + c.layerAndComponents + " }");
        int heard = 0;
        // Plain gives a null pointer here and gets no listener. Its case only shows that a tap on
        // such an object passes without harm.
        if (auto* clicked = Get<Clicked>(c.name)) clicked->_event_ClickUp.AddListener([&heard] { ++heard; });
        Tap(PixelOf(c.name));
        EXPECT_EQ(heard > 0, c.heard);
    }
}

TEST_F(PointerInputTest, AButtonDrawnOverAClickedTakesTouchesThatBeginOnIt) {
    // Over the left part of A (world x -5.5 to -2.5): the cover spans x -5 to -3.
    LoadWorld(R"(
        { "name": "Input", "components": [ { "type": "DirectionController" }, { "type": "PlayerController" } ] },
        { "name": "A", "position": [-4, 0, 0],
          "components": [ { "type": "BoxCollider2D", "size": [3, 3] }, { "type": "Clicked" } ] },
        { "name": "Overlay", "components": [ { "type": "Canvas" } ],
          "children": [ { "name": "Cover", "components": [
              { "type": "RectTransform", "anchoredPosition": [-400, 0], "sizeDelta": [200, 200] },
              { "type": "Image" }, { "type": "Button" } ] } ] })");
    a = {};
    // The load replaced the A from SetUp together with its listeners, so the new A has to be
    // wired.
    Listen("A", a);
    int clicks = 0;
    Get<engine::Button>("Overlay/Cover")->onClick.AddListener([&clicks] { ++clicks; });
    const Vec2 onCover = PixelOf("A"), besideCover = Pixel({-2.9f, 0});

    Tap(onCover);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(a, (Heard{}));
    // Down on the cover and lifted 20 px further, off it: still no tap on A.
    Stroke(Pixel({-3.1f, 0}), besideCover, 2);
    // The 20 px travel is short enough for a tap and the lift is over A's free strip, so only the
    // start on the button keeps A silent.
    EXPECT_EQ(a, (Heard{}));
    Tap(besideCover);
    EXPECT_EQ(a, (Heard{1, 1, 1, 1}));
    // Still the one click from the first tap: the stroke that left the button did not add one, and
    // neither did the tap beside it.
    EXPECT_EQ(clicks, 1);
}

// Front is 9 units from the camera and Back 10, both centred on the same pixel. Front has no
// Clicked to move it to layer 10, so the ray passes it and reaches Back.
TEST_F(PointerInputTest, ANearerObjectOffTheClickableLayerDoesNotHideOneBehindIt) {
    LoadWorld(R"(
        { "name": "Input", "components": [ { "type": "DirectionController" }, { "type": "PlayerController" } ] },
        { "name": "Front", "position": [0, 0, -1], "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] },
        { "name": "Back", "components": [ { "type": "BoxCollider2D", "size": [2, 2] }, { "type": "Clicked" } ] })");
    int heard = 0;
    Get<Clicked>("Back")->_event_ClickUp.AddListener([&heard] { ++heard; });
    Tap(PixelOf("Back"));
    EXPECT_EQ(heard, 1);
}

}  // namespace
