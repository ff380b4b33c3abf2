// The touch list as the platform's raw events leave it for one frame, and for the next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"

using namespace engine;

namespace {

using K = InputEvent::Kind;

// One platform event in short form. Mouse rows leave finger at 0, which then stands for the
// button.
struct Raw {
    K kind;
    Vec2 at;
    int finger = 0;
};

struct Seen {
    TouchPhase phase;
    bool pressed, released;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this operator and uses it to print both lists when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{phase " << int(s.phase) << ", pressed " << s.pressed << ", released " << s.released << "}";
}

// Plays one frame: the events are queued first, then BeginFrame turns them into the touch list,
// which is returned in list order. An empty list of events plays a quiet frame.
std::vector<Seen> Frame(const std::vector<Raw>& events) {
    for (const Raw& r : events) {
        InputEvent e;
        e.kind = r.kind;
        e.position = r.at;
        e.button = r.finger;
        Input::Push(e);
    }
    Input::BeginFrame(1);
    std::vector<Seen> seen;
    for (const Touch& t : Input::touches()) seen.push_back({t.phase, t.pressed, t.released});
    return seen;
}

class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// A press and its end within one frame leave a single touch that carries both edges, so a quick
// tap is not lost. A cancelled touch ends without released set. Ended and cancelled touches are
// gone by the next frame, while a held one stays as Stationary.
TEST_F(InputTest, EachTouchCarriesThisFramesEdges) {
    const Vec2 a{100, 100}, b{300, 120};
    const struct {
        const char* name;
        std::vector<Raw> events;
        std::vector<Seen> thisFrame, nextFrame;
    } cases[] = {
        {"mouse down", {{K::MouseDown, a}}, {{TouchPhase::Began, true, false}}, {{TouchPhase::Stationary, false, false}}},
        {"mouse down and up", {{K::MouseDown, a}, {K::MouseUp, a}}, {{TouchPhase::Ended, true, true}}, {}},
        {"touch down and up", {{K::TouchDown, a, 1}, {K::TouchUp, a, 1}}, {{TouchPhase::Ended, true, true}}, {}},
        {"touch down and cancel", {{K::TouchDown, a, 1}, {K::TouchCancel, a, 1}},
         {{TouchPhase::Cancelled, true, false}}, {}},
        // The same finger twice in one frame: two touches, neither left down afterwards.
        {"two quick taps of one finger",
         {{K::TouchDown, a, 1}, {K::TouchUp, a, 1}, {K::TouchDown, b, 1}, {K::TouchUp, b, 1}},
         {{TouchPhase::Ended, true, true}, {TouchPhase::Ended, true, true}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held buttons and fingers carry over from frame to frame, so a row such as "mouse down"
        // would otherwise leak into the next.
        Input::Reset();
        EXPECT_EQ(Frame(c.events), c.thisFrame);
        EXPECT_EQ(Frame({}), c.nextFrame);
    }
}

TEST_F(InputTest, ATouchHeldOverFramesIsReleasedOnceWhereItWentDown) {
    Frame({{K::TouchDown, {100, 100}, 1}});
    Frame({{K::TouchMove, {160, 100}, 1}});
    // The pressed edge is false because the finger went down two frames earlier.
    EXPECT_EQ(Frame({{K::TouchMove, {200, 90}, 1}, {K::TouchUp, {210, 90}, 1}}),
              (std::vector<Seen>{{TouchPhase::Ended, false, true}}));
    EXPECT_EQ(Input::GetTouch(0).pressPosition, (Vec2{100, 100}));
    // The movement runs from where the last frame ended, (160, 100), to the release at (210, 90).
    // It covers the move and the release together, while pressPosition keeps the first point.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{50, -10}));
    EXPECT_TRUE(Frame({}).empty());
}

}  // namespace
