// The drag family through the real input path: presses, holds and releases on colliders at
// pixel points, with the events they raise and where the objects end up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/base/Log.h"
#include "game/function/AdditionalDrag.h"
#include "game/function/Drag.h"
#include "game/function/Level_Circle_Drag.h"
#include "game/function/Level_Slider_Drag.h"
#include "game/function/SmoothFollowTarget.h"

namespace {

using Amberlane::Function::AdditionalDrag;
using Amberlane::Function::Drag;
using Amberlane::Function::DragBase;
using Amberlane::Function::Level_Circle_Drag;
using Amberlane::Function::Level_Slider_Drag;
using Amberlane::Function::SmoothFollowTarget;
using engine::Vec2;
using engine::Vec3;

// Each test loads a small scene from JSON, moves the pointer over it in pixels, and reads back
// positions, event counts or log lines. LoadItem builds the scenes with one draggable item, Tally
// turns an event into a count, and DragWorld sends a whole press, move and release. Tests that
// look at the item between steps send Down, MoveTo and Up themselves. Strokes run through whole
// pixels, so a position reached by following the pointer is compared with a tolerance.
class DragTest : public gametest::RuntimeTest {
protected:
    // One draggable "Item" (a 1x1 box at `at`) with the given drag settings, plus extras.
    void LoadItem(const std::string& type, const std::string& settings, Vec2 at = {-3, 0},
                  const std::string& extras = "") {
        // The settings are spliced in behind the type, so they must be bare JSON members with no
        // braces or trailing comma; an empty string adds no comma at all. Extras are complete
        // objects, placed after the item as its siblings.
        LoadWorld(R"({ "name": "Item", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                  R"(, 0], "components": [ { "type": "BoxCollider2D" }, { "type": ")" + type + "\"" +
                  (settings.empty() ? "" : ", " + settings) + " } ] }" + (extras.empty() ? "" : ",\n" + extras));
    }
    // Looks the item up by name on each call, so a loop that loads a new item for every case does
    // not read an earlier one through a kept pointer.
    Vec3 ItemAt() const { return Find("Item")->transform().position(); }
    // A stroke between world points, through whole pixels.
    void DragWorld(Vec2 from, Vec2 to, int steps = 6) { Stroke(Pixel(from), Pixel(to), steps); }
    // The listener holds a reference to the counter, so the counter has to outlive every later
    // raise of the event.
    void Tally(engine::Event<>& event, int& counter) {
        event.AddListener([&counter] { ++counter; });
    }
};

TEST_F(DragTest, TheObjectFollowsThePointerOnItsAxesAndKeepsTheGrabPoint) {
    // The travel is (2, 1.5) from (-3, 0); an axis left out of the status keeps its starting
    // coordinate.
    const struct {
        const char* status;
        Vec3 expected;
    } cases[] = {
        {"xAndY", {-3 + 2, 0 + 1.5f, 0}},
        {"onlyX", {-3 + 2, 0, 0}},
        {"onlyY", {-3, 0 + 1.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        LoadItem("Drag", std::string(R"("movementStatus": ")") + c.status + "\"");
        // Taken off-centre: the offset stays.
        DragWorld({-3.3f, 0.2f}, {-1.3f, 1.7f});
        // The pointer ends at (-1.3, 1.7) and the item at (-1, 1.5). An item that centred itself
        // on the pointer would be out by 0.3 and 0.2, well beyond the tolerance.
        EXPECT_NEAR(ItemAt().x, c.expected.x, 0.02f);
        EXPECT_NEAR(ItemAt().y, c.expected.y, 0.02f);
        // The pointer's own movement in the last of the six steps, whatever the axes.
        EXPECT_NEAR(Get<Drag>("Item")->MovementAmount().x, 2.f / 6, 0.02f);
        EXPECT_NEAR(Get<Drag>("Item")->MovementAmount().y, 1.5f / 6, 0.02f);
    }
}

TEST_F(DragTest, TheClampTestsTheMinimumFirstOnTheLimitedAxes) {
    // Min above max: a value below the minimum becomes the minimum, so the minimum wins.
    LoadItem("Drag", R"("useMoveLimit": true, "limitStatus": "onlyX", "minLimit": [-2, -9], "maxLimit": [-2.5, 9])");
    // The pointer asks for x = -4, which is below the minimum of -2 and becomes -2. The maximum of
    // -2.5 is not applied after that, or the result would be -2.5.
    DragWorld({-3, 0}, {-4, -2});
    EXPECT_FLOAT_EQ(ItemAt().x, -2);
    EXPECT_NEAR(ItemAt().y, -2, 0.02f);  // y not limited
    LoadItem("Drag", R"("useMoveLimit": true, "limitStatus": "xAndY", "minLimit": [-4, -1], "maxLimit": [-2, 1])");
    // The pointer asks for (3, 4), over the maximum on both axes, so the item stops in the corner
    // (-2, 1).
    DragWorld({-3, 0}, {3, 4});
    EXPECT_EQ(ItemAt(), (Vec3{-2, 1, 0}));
}

TEST_F(DragTest, MovementCallbackNeedsTheDistanceOnEveryMovingAxisOncePerPress) {
    // Travel counts without its sign, so -1.2 passes a distance of 1. The 3 units along x don't
    // make up for 0.5 along y when both axes move, and with onlyX the 3 units along y don't help
    // the 0.8 along x.
    const struct {
        const char* status;
        Vec2 travel;
        int fired;
    } cases[] = {
        {"xAndY", {3, 0.5f}, 0},  // both axes are required
        {"xAndY", {1.2f, -1.2f}, 1},
        {"onlyX", {1.2f, 0}, 1},
        {"onlyX", {0.8f, 3}, 0},
        {"onlyY", {0, -1.2f}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " (" << c.travel.x << ", " << c.travel.y << ")");
        LoadItem("Drag", std::string(R"("useMouseMovementCallBack": true, "mouseMoveDistance": 1, "movementStatus": ")") +
                             c.status + "\"");
        int fired = 0;
        Tally(Get<Drag>("Item")->OnMouseMovement, fired);
        DragWorld({-3, 0}, Vec2{-3, 0} + c.travel);
        EXPECT_EQ(fired, c.fired);
        if (c.fired) {  // again on the next press, from its own start
            // The second stroke starts where the first one left the item, since a press anywhere
            // else could miss its collider. A total of 2 shows that a new press can raise the
            // event again.
            DragWorld(ItemAt().xy(), ItemAt().xy() + c.travel);
            EXPECT_EQ(fired, 2);
        }
    }
}

TEST_F(DragTest, AnUnwiredMovementCallbackIsReported) {
    LoadItem("Drag", R"("useMouseMovementCallBack": true, "mouseMoveDistance": 0.5, "movementStatus": "onlyX")");
    // Each of the six steps covers a third of a unit, so the distance of 0.5 is passed on the
    // second step and stays passed for four more. One log line is still expected for the whole
    // press.
    DragWorld({-3, 0}, {-1, 0});
    EXPECT_EQ(engine::EngineLog::CountContaining("EVENT : 'OnMovement' Without event"), 1);
}

TEST_F(DragTest, ArrivalCountsWithinOneUnitInclusive) {
    // The clamp stops the item exactly 1.0 or 1.01 short of the arrival point.
    const struct {
        float maxX;
        int fired;
    } cases[] = {{1.0f, 1}, {0.99f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxX);
        LoadItem("Drag", R"("movementStatus": "onlyX", "useMoveLimit": true, "limitStatus": "onlyX",
                            "minLimit": [-9, 0], "maxLimit": [)" + std::to_string(c.maxX) + R"(, 0],
                            "useMoveArriveCallBack": true, "moveArrive": [2, 0, 0], "arriveMode": "infinity")");
        int fired = 0;
        Tally(Get<Drag>("Item")->OnMoveArrive, fired);
        DragWorld({-3, 0}, {4, 0}, 3);  // three steps: the last two end on the limit
        // The steps would put the item at about -0.67, 1.67 and 4. The first is 2.67 away from the
        // arrival point and doesn't count; the other two are clamped to maxX. Mode "infinity"
        // raises the event on both, so a case in range gives 2 and the other gives 0.
        EXPECT_EQ(fired, c.fired * 2);
    }
}

TEST_F(DragTest, OnceModeArrivesOnceForTheComponentsLifetime) {
    LoadItem("Drag", R"("useMoveArriveCallBack": true, "moveArrive": [0, 0, 0], "arriveMode": "once")");
    int fired = 0;
    Tally(Get<Drag>("Item")->OnMoveArrive, fired);
    Down(Pixel({-3, 0}));
    MoveTo(Pixel({0, 0}));
    MoveTo(Pixel({-3, 0}));
    // Back in range after leaving it within the same press, which must not raise the event again.
    MoveTo(Pixel({0.2f, 0}));
    Up(Pixel({0.2f, 0}));
    EXPECT_EQ(fired, 1);
    // Two more presses, one carrying the item away and one bringing it back to the arrival point:
    // neither a release nor a new press resets the once mode.
    DragWorld(ItemAt().xy(), {-4, 2});
    DragWorld(ItemAt().xy(), {0, 0});
    EXPECT_EQ(fired, 1);
}

TEST_F(DragTest, ReleaseReportsTheDropTargetOnLayerElevenThenTouchUp) {
    const std::string targets = R"(
        { "name": "Pan", "layer": 11, "position": [3, 0, 0], "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] },
        { "name": "Shelf", "position": [0, 3, 0], "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] })";
    const struct {
        Vec2 drop;
        const char* target;
    } cases[] = {{{3, 0.5f}, "Pan"}, {{0, 3}, nullptr}, {{-1, -3}, nullptr}};
    // Pan covers x from 2 to 4 and y from -1 to 1, so (3, 0.5) lands on it. Shelf is hit just as
    // squarely but has no layer 11, and the last drop is over empty space; both must give only the
    // touch-up.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop at (" << c.drop.x << ", " << c.drop.y << ")");
        LoadItem("Drag", R"("getHitInfo": true)", {-3, 0}, targets);
        Drag* drag = Get<Drag>("Item");
        std::vector<std::string> heard;
        // The target can already be read through HitTransform while the callback runs. It is null
        // again once the stroke is over, so a listener that needs it later has to keep it itself.
        drag->OnHitInfoCallBack.AddListener([&heard, drag](engine::GameObject* target) {
            heard.push_back("hit " + target->name());
            EXPECT_EQ(drag->HitTransform(), target);
        });
        drag->OnTouchUp.AddListener([&heard] { heard.push_back("up"); });
        DragWorld({-3, 0}, c.drop);
        const std::vector<std::string> expected =
            c.target ? std::vector<std::string>{std::string("hit ") + c.target, "up"} : std::vector<std::string>{"up"};
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(drag->HitTransform(), nullptr);
    }
}

TEST_F(DragTest, AnObjectGluedAtItsFirstFrameSnapsBackOnRelease) {
    LoadItem("Drag", R"("_isConnectTarget": true, "connectTarget": "Anchor")", {-3, 0},
             R"({ "name": "Anchor", "position": [1, -1, 4], "rotation": 30 })");
    EXPECT_EQ(ItemAt(), (Vec3{1, -1, 0}));  // z forced to 0
    EXPECT_FLOAT_EQ(Find("Item")->transform().rotation(), 30);
    // The press goes to the anchor's place, because the item left (-3, 0) when it was glued.
    Down(Pixel({1, -1}));
    MoveTo(Pixel({2, 1}));
    MoveTo(Pixel({3, 2}));
    EXPECT_NEAR(ItemAt().x, 3, 0.02f);  // loose while held
    Up(Pixel({3, 2}));
    // The check comes a frame after the release, which gives the gluing its turn to move the item
    // back.
    Frames(1);
    EXPECT_EQ(ItemAt(), (Vec3{1, -1, 0}));
    EXPECT_TRUE(Get<Drag>("Item")->isConnectTarget());
}

TEST_F(DragTest, GluingSwitchedOnLaterHoldsThroughADrag) {
    // The target is named but gluing is off, so the item gets through its first frame loose. That
    // is the difference from the test above, where it was on from the start.
    LoadItem("Drag", R"("connectTarget": "Anchor")", {-3, 0}, R"({ "name": "Anchor", "position": [1, -1, 0] })");
    Drag* drag = Get<Drag>("Item");
    drag->OnConnectTarget();
    Frames(1);
    EXPECT_EQ(ItemAt(), (Vec3{1, -1, 0}));
    DragWorld({1, -1}, {3, 2});
    Frames(1);
    EXPECT_EQ(ItemAt(), (Vec3{1, -1, 0}));  // no first-frame subscription: it never came loose
    drag->OnUnConnectTarget();
    // The same stroke as before, now with gluing off: the item is taken at (1, -1) and follows to
    // x = 3.
    DragWorld({1, -1}, {3, 2});
    EXPECT_NEAR(ItemAt().x, 3, 0.02f);
}

TEST_F(DragTest, OneWayXRefusesTheOtherWayUntilThePointerIsBackPastItsStart) {
    const struct {
        const char* limit;
        float allowed;  // +1 or -1 along x
    } cases[] = {{"Positive", 1}, {"Negative", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        LoadItem("AdditionalDrag", std::string(R"("movementStatus": "onlyX", "useLimitDirection": true, "limitDirection": ")") +
                                       c.limit + "\"",
                 {0, 0});
        // The steps are written for Positive, and s mirrors them for Negative.
        const float s = c.allowed;
        Down(Pixel({0, 0}));
        MoveTo(Pixel({-s * 1, 0}));
        MoveTo(Pixel({-s * 2, 0}));
        EXPECT_EQ(ItemAt(), (Vec3{0, 0, 0}));
        // For Positive this step goes from -2 to -0.5, which is the allowed direction. A test of
        // the single step's direction would let it through; the pointer's place relative to its
        // start at 0 does not.
        MoveTo(Pixel({-s * 0.5f, 0}));
        EXPECT_EQ(ItemAt(), (Vec3{0, 0, 0}));  // still short of where the refused drag began
        MoveTo(Pixel({s * 1, 0}));
        EXPECT_NEAR(ItemAt().x, s * 1, 0.02f);
        // Going back from 1 to 0.5 is refused although the pointer is still on the allowed side of
        // its start, so the item stays at the 1 it had reached.
        MoveTo(Pixel({s * 0.5f, 0}));
        EXPECT_NEAR(ItemAt().x, s * 1, 0.02f);
        Up(Pixel({s * 0.5f, 0}));
    }
}

TEST_F(DragTest, MultipleScalesTheMoveButNotTheDistanceTest) {
    LoadItem("AdditionalDrag", R"("movementStatus": "onlyX", "useMultiple": true, "multiple": 2,
                                  "useMouseMovementCallBack": true, "mouseMoveDistance": 1)",
             {0, 0});
    int fired = 0;
    Tally(Get<AdditionalDrag>("Item")->OnMouseMovement, fired);
    Down(Pixel({0, 0}));
    MoveTo(Pixel({0.75f, 0}));
    // The item has moved 1.5, which would pass the distance of 1 if the scaled move were tested.
    // Doubling the move doubles the pixel rounding too, hence the wider tolerance.
    EXPECT_NEAR(ItemAt().x, 1.5f, 0.03f);
    EXPECT_EQ(fired, 0);  // the pointer itself has gone 0.75
    MoveTo(Pixel({1.05f, 0}));
    EXPECT_NEAR(ItemAt().x, 2.1f, 0.03f);
    EXPECT_EQ(fired, 1);
    Up(Pixel({1.05f, 0}));
}

TEST_F(DragTest, LocalAxesTurnTheMoveAndTheClampWorksInTheParent) {
    LoadWorld(R"(
        { "name": "Parent", "position": [2, 0, 0], "children": [
          { "name": "Item", "rotation": 90, "components": [ { "type": "BoxCollider2D" },
            { "type": "AdditionalDrag", "movementStatus": "onlyX", "useLocalPosition": true,
              "useMoveLimit": true, "limitStatus": "onlyY", "minLimit": [0, -5], "maxLimit": [0, 1.5] } ] } ] })");
    // Pointer right: along the item's own x, which points up in the world.
    Down(Pixel({2, 0}));
    // The item is turned by 90 degrees, so one unit of pointer travel to the right takes it from
    // (2, 0) to (2, 1).
    MoveTo(Pixel({3, 0}));
    EXPECT_NEAR(ItemAt().x, 2, 0.02f);
    EXPECT_NEAR(ItemAt().y, 1, 0.02f);
    // Three units of travel ask for a local y of 3, cut to 1.5. The limit is on y although the
    // movement is onlyX, because the turned x axis comes out as y in the parent.
    MoveTo(Pixel({5, 0}));
    EXPECT_NEAR(Find("Item")->transform().localPosition().y, 1.5f, 1e-4f);  // local clamp
    Up(Pixel({5, 0}));
}

TEST_F(DragTest, SliderSumsItsVerticalMovementWithNoBound) {
    LoadWorld(R"({ "name": "Item", "components": [ { "type": "BoxCollider2D" },
                  { "type": "Drag", "movementStatus": "onlyY" }, { "type": "Level_Slider_Drag" } ] })");
    Level_Slider_Drag* slider = Get<Level_Slider_Drag>("Item");
    int changes = 0;
    Tally(slider->onValueChange, changes);
    DragWorld({0, 0}, {0, 2}, 4);
    EXPECT_NEAR(slider->moveValue(), 2, 0.02f);
    // The item followed the first stroke to y = 2, so this press has to start there. The sum
    // becomes 2 - 5 = -3.
    DragWorld({0, 2}, {0, -3}, 5);
    EXPECT_NEAR(slider->moveValue(), -3, 0.02f);
    // One change for each moving step: 4 from the first stroke and 5 from the second.
    EXPECT_EQ(changes, 9);
    Frames(3);
    EXPECT_EQ(changes, 9);  // no movement, no change
}

TEST_F(DragTest, DialTurnsToThePointerAndPassesOnlyTheSteps) {
    LoadWorld(R"(
        { "name": "Dial", "components": [ { "type": "CircleCollider2D", "radius": 1 },
          { "type": "Level_Circle_Drag", "target": "Wheel" } ] },
        { "name": "Wheel", "position": [4, 0, 0], "rotation": 10 })");
    auto* dial = Get<Level_Circle_Drag>("Dial");
    int changes = 0;
    Tally(dial->onValueChange, changes);
    // Adding 720 before the remainder brings negative rotations down to -720 into the range from 0
    // to 360, so the same facing always compares equal.
    const auto wheel = [&] { return std::fmod(Find("Wheel")->transform().rotation() + 720.f, 360.f); };
    Down(Pixel({0.5f, 0}));
    MoveTo(Pixel({0.5f, 0}));  // first hold: the dial jumps to 270, the wheel does not
    EXPECT_NEAR(std::fmod(Find("Dial")->transform().rotation() + 360.f, 360.f), 270, 0.5f);
    EXPECT_NEAR(wheel(), 10, 1e-3f);
    EXPECT_EQ(changes, 0);
    MoveTo(Pixel({0, 0.5f}));   // a quarter turn on, across 0: read as -270, the same facing
    // The step is 0 - 270 = -270, which takes the wheel from 10 to -260, and that reads as 100.
    EXPECT_NEAR(wheel(), 100, 0.5f);
    MoveTo(Pixel({-0.5f, 0}));  // on to 90: +90
    EXPECT_NEAR(wheel(), 190, 0.5f);
    EXPECT_EQ(changes, 2);
    // The distance is that of the last step alone; the sum of both steps would be -180.
    EXPECT_NEAR(dial->moveDistance(), 90, 0.5f);
    Up(Pixel({-0.5f, 0}));
}

TEST_F(DragTest, SmoothFollowEasesXAndYOnlyAndNeverOvershoots) {
    LoadWorld(R"(
        { "name": "Follower", "position": [0, 0, 3], "components": [ { "type": "SmoothFollowTarget", "_target": "Lead" } ] },
        { "name": "Lead", "position": [4, -2, 0] })");
    const auto at = [&] { return Find("Follower")->transform().position(); };
    Seconds(0.5f);
    // Critically damped from rest: (1 + wt) e^-wt of the way left after t, w = 2 / 0.5 s.
    const float left = (1 + 2.f) * std::exp(-2.f);
    // With wt = 2, about 0.406 of the way is left after half a second, so the follower should be
    // near (2.38, -1.19).
    EXPECT_NEAR(at().x, 4 * (1 - left), 0.1f);
    EXPECT_NEAR(at().y, -2 * (1 - left), 0.05f);
    EXPECT_EQ(at().z, 3);
    float lastX = 0;
    // Checked frame by frame, since a brief overshoot or a step backwards would not show in the
    // final position.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        EXPECT_LE(at().x, 4.f);
        EXPECT_GE(at().x, lastX);
        lastX = at().x;
    }
    EXPECT_NEAR(at().x, 4, 1e-3f);
}

TEST_F(DragTest, PressPlaysTheSoundAndALoopStopsOnRelease) {
    LoadItem("Drag", R"("audioId": "U1_Grass_Put_Pick", "isAudioLoop": true)");
    DragWorld({-3, 0}, {0, 0});
    EXPECT_EQ(Count(engine::AudioCallKind::Play, "U1_Grass_Put_Pick"), 1);
    EXPECT_EQ(Count(engine::AudioCallKind::Stop, "U1_Grass_Put_Pick"), 1);
    LoadItem("Drag", R"("audioId": "U1_Grass_Put_Pick")");
    DragWorld({-3, 0}, {0, 0});
    // A second press and release without the loop setting adds no stop to the one the loop made.
    EXPECT_EQ(Count(engine::AudioCallKind::Stop, "U1_Grass_Put_Pick"), 1);
}

}  // namespace
