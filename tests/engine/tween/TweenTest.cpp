/*
 * Checks the tween engine from code: the easing curves as plain functions, then tweens that move,
 * turn, tint or follow a path as the world is stepped. A tween is built with chained settings,
 * starts by itself unless paused, and is advanced by the world's step. Callbacks count into local
 * variables, so the tests can tell how often and in which order ends were reached. Several tests
 * keep the returned handle to steer the tween or to ask whether it is still active, which stays
 * allowed after the tween is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Steps of 1/8 s add up exactly in floats, so ends land on known frames.
constexpr float kStep = 0.125f;

// Tweens live alongside the shared world, so resetting it on both sides keeps one test's tweens
// from running on in the next.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { world.Reset(); }
    void TearDown() override { world.Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kStep);
    }
    GameObject* Make(const std::string& name, Vec3 at = {}) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        return o;
    }
    World& world = World::Instance();
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesHitKnownPoints) {
    // The values follow from the curve formulas. InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125, and
    // InExpo at 0.5 is 2 to the power of -5 = 0.03125. InBack is negative there because it first
    // pulls back behind the start, so eased values are not confined to 0..1.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},     {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f}, {Ease::InQuint, 0.5f, 0.03125f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InExpo, 0.5f, 0.03125f}, {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << "ease " << int(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by number, which relies on Linear being the first curve, InOutBounce
    // the last, and no gaps between them. A curve added outside that range would not be tested.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        // The comparison is exact on purpose. The bare formula of an exponential curve gives 2 to
        // the power of -10 at 0, about 0.001, so such a curve has to treat its ends separately for
        // a tween to start and land precisely.
        EXPECT_EQ(EaseValue(Ease(e), 0.f), 0.f) << "ease " << e;
        EXPECT_EQ(EaseValue(Ease(e), 1.f), 1.f) << "ease " << e;
    }
}

TEST_F(TweenTest, MoveReachesItsEndAfterTheDelayAndCompletesOnce) {
    GameObject* o = Make("Box");
    int completed = 0;
    Tween t = Tween::Move(o->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++completed;
    });
    Step(4);  // the delay
    EXPECT_FLOAT_EQ(o->transform().position().x, 0);
    // The delay does not eat into the duration: after these four frames 0.5 s of the full second
    // has been played, which puts x at 2 of 4.
    Step(4);
    EXPECT_FLOAT_EQ(o->transform().position().x, 2);
    EXPECT_TRUE(t.IsPlaying());
    Step(4);
    EXPECT_FLOAT_EQ(o->transform().position().x, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    // Runs well past the end to show that completion is not reported a second time.
    Step(8);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoLoopsReachTheEndsInOrder) {
    GameObject* o = Make("Swing");
    std::vector<float> ends;
    int completed = 0;
    // Four loops of 0.5 s fill 16 frames. The step callback reads the position itself, so the
    // object must already sit exactly on the end of a loop when the callback runs, before the next
    // loop moves it.
    Tween::LocalMoveX(o->transform(), 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo)
        .OnStepComplete([&] { ends.push_back(o->transform().localPosition().x); })
        .OnComplete([&] { ++completed; });
    Step(2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.5f);
    Step(14);
    EXPECT_EQ(ends, (std::vector<float>{1, 0, 1, 0}));
    // The fourth loop ends back at 0, yet this counts as completion: what matters is that the
    // loops are used up, not where the object stands.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RestartLoopsStartOverAndInfiniteLoopsNeverComplete) {
    GameObject* o = Make("Loop");
    int completed = 0, steps = 0;
    // A loop count of -1 means endless. No loop type is given, so the default applies, which
    // starts over from 0 instead of swinging back.
    Tween t = Tween::LocalMoveX(o->transform(), 1, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completed; });
    Step(10);  // 1.25 s: two loops done, half-way through the third
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.5f);
    Step(80);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.IsPlaying());
}

// Forward end -> completion; back at the start -> rewind; never the other way round.
TEST_F(TweenTest, CompletionFiresOnlyAtTheForwardEndAndRewindAtTheStart) {
    GameObject* o = Make("Door");
    int completed = 0, rewound = 0;
    // Auto-kill is off because the tween is played again after it has completed; by default it
    // would be dead by then, as in the move test above.
    Tween t = Tween::LocalMoveY(o->transform(), 2, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .OnComplete([&] { ++completed; })
                  .OnRewind([&] { ++rewound; });
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    t.Play();  // nothing left to play forwards
    Step();
    EXPECT_EQ(completed, 1);

    t.PlayBackwards();
    Step(2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 1);
    // Half-way back is not the start yet, so the rewind callback must still be silent.
    EXPECT_EQ(rewound, 0);
    Step(2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0);
    EXPECT_EQ(rewound, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsPlaying());

    // The same tween can complete again once it has been played back, so the counter goes to 2
    // here.
    t.PlayForward();
    Step(4);
    EXPECT_EQ(completed, 2);
    // Rewind jumps to the start and calls back inside the call, with no step needed. Calling it
    // again at the start changes nothing and stays silent.
    t.Rewind();
    EXPECT_EQ(rewound, 2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0);
    EXPECT_FALSE(t.IsPlaying());
    t.Rewind();  // already at the start
    EXPECT_EQ(rewound, 2);

    // Restart also sets the tween playing, unlike Rewind. One frame is a quarter of the 0.5 s, so
    // y is 0.5 of 2, and Pause then holds that value.
    t.Restart();
    Step();
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0.5f);
    t.Pause();
    Step(4);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0.5f);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCallbacks) {
    GameObject* o = Make("Doomed");
    GameObject* holder = Make("Holder");
    auto* camera = holder->AddComponent<Camera>();
    // Shared by the callbacks of both tweens, so one unchanged number covers the two of them.
    int calls = 0;
    Tween move = Tween::Move(o->transform(), {5, 0, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tween size = Tween::CameraSize(*camera, 10, 1).OnComplete([&] { ++calls; });
    Step();
    EXPECT_GT(camera->orthographicSize, 5.4f);  // on its way to 10
    // The update callback has already run during the first step, so the count is taken here and
    // compared later instead of being expected to be 0.
    const int before = calls;
    Destroy(o);
    Destroy(camera);  // only the component goes
    // Both tweens last 1 s, or eight frames. Twenty frames would show any update or completion
    // that still came through.
    Step(20);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(size.IsActive());
    EXPECT_NE(world.Find("Holder"), nullptr);
    move.Restart();  // a dead handle does nothing
    Step();
    EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, RelativeEndsAddToTheStartAndRotationTakesTheAskedWay) {
    GameObject* a = Make("A", {2, 1, 0});
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    GameObject* d = Make("D");
    // From 350 to 10 the default mode takes the short way, 20 degrees forward, and so passes 360
    // at half time instead of turning back through 180.
    b->transform().SetRotation(350);
    Tween::Move(a->transform(), {1, 0, 0}, 0.5f).SetRelative();
    Tween::Rotate(b->transform(), 10, 0.5f).SetEase(Ease::Linear);                           // 350 -> 370
    Tween::Rotate(c->transform(), 720, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);  // two turns
    // In the default mode 720 is the same direction as 0, so there is nothing to turn. Only
    // FastBeyond360 takes the number literally and makes both turns.
    Tween::Rotate(d->transform(), 720, 0.5f).SetEase(Ease::Linear);                          // already there
    Step(2);
    EXPECT_FLOAT_EQ(b->transform().rotation(), 360);
    EXPECT_FLOAT_EQ(c->transform().rotation(), 360);
    EXPECT_FLOAT_EQ(d->transform().rotation(), 0);
    Step(2);
    EXPECT_EQ(a->transform().position(), (Vec3{3, 1, 0}));
    // The remainder is compared because the angle may be held as 370 as well as 10.
    EXPECT_FLOAT_EQ(std::fmod(b->transform().rotation(), 360.f), 10);
    EXPECT_FLOAT_EQ(c->transform().rotation(), 720);
}

TEST_F(TweenTest, IdOperationsReachOneObjectOrEveryObject) {
    GameObject* left = Make("Left");
    GameObject* right = Make("Right");
    // Tweens start by themselves, so they are paused here for the calls by id to be what sets them
    // going.
    Tween::LocalMoveX(left->transform(), 1, 0.5f).SetId("Go").SetEase(Ease::Linear).Pause();
    Tween::LocalMoveX(right->transform(), 1, 0.5f).SetId("Go").SetEase(Ease::Linear).Pause();
    Tween::LocalMoveY(right->transform(), 1, 0.5f).SetId("Other").SetEase(Ease::Linear).Pause();

    // The result is the number of tweens that matched. With an object given, the search stays on
    // that object.
    EXPECT_EQ(Tweens::Play(*left, "Go"), 1);
    Step(2);
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(right->transform().localPosition().x, 0);

    // Counts the left tween too, although it is already playing. The left one is then at its end
    // after four frames and the right one half-way after two.
    EXPECT_EQ(Tweens::Play("Go"), 2);
    Step(2);
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(right->transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(right->transform().localPosition().y, 0);  // another id

    // Both tweens on the object are counted, including "Other", which was paused all along. They
    // still exist, but IsTweening looks for playing ones.
    EXPECT_EQ(Tweens::Pause(*right), 2);
    EXPECT_FALSE(Tweens::IsTweening(*right));
    EXPECT_EQ(Tweens::Play("Missing"), 0);
}

TEST_F(TweenTest, PathMovesThroughEveryPointInOrder) {
    const std::vector<Vec3> points{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        world.Reset();
        GameObject* o = Make("Bee");
        Tween::Path(o->transform(), points, 3, type, 20).SetEase(Ease::Linear);
        // For each point, the closest distance seen so far and the frame in which it occurred. The
        // large starting value makes the first frame count as an approach.
        std::vector<float> nearest(points.size(), 1e9f);
        std::vector<int> when(points.size(), -1);
        bool offTheLines = false;
        for (int frame = 0; frame < 31; ++frame) {  // 0.1 s steps add up to a hair under 3 s
            world.Step(0.1f);
            const Vec3 p = o->transform().position();
            for (size_t i = 0; i < points.size(); ++i) {
                const float d = Vec3::Distance(p, points[i]);
                // The strict comparison keeps the earliest of equally close frames, so the order
                // of the points can be checked through their frame numbers.
                if (d < nearest[i]) { nearest[i] = d; when[i] = frame; }
            }
            // A curve rounds the corners; straight lines stay on x = 1 or y = 1 or y = 0.
            const bool onLines = std::fabs(p.y) < 1e-4f || std::fabs(p.x - 1) < 1e-4f || std::fabs(p.y - 1) < 1e-4f;
            offTheLines = offTheLines || !onLines;
        }
        // On the straight path three segments of length 1 take 3 s, so samples lie 0.1 apart and
        // one falls within 0.05 of every point. The limit of 0.06 leaves a little room beyond
        // that.
        for (size_t i = 0; i < points.size(); ++i) EXPECT_LT(nearest[i], 0.06f) << "type " << int(type) << " point " << i;
        EXPECT_LT(when[0], when[1]);
        EXPECT_LT(when[1], when[2]);
        // The end must be exact: the path has to finish on the last point itself and not on a
        // sample near it.
        EXPECT_EQ(o->transform().position(), points.back());
        EXPECT_EQ(offTheLines, type == PathType::CatmullRom);
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    GameObject* a = Make("Scaled");
    GameObject* b = Make("Unscaled");
    float value = 0;
    Tween::LocalMoveX(a->transform(), 1, 0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveX(b->transform(), 1, 0.5f).SetEase(Ease::Linear).SetUnscaledTime();
    // No object is tied to this tween, hence the null target. The getter supplies the start value
    // of 0 and the setter receives each result, so half the time gives 4 of 8.
    Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 8.f, 0.5f).SetEase(Ease::Linear).SetUnscaledTime();
    // From here on scaled time stands still while each step still passes 0.125 s of unscaled time.
    Time::timeScale = 0;
    Step(2);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(value, 4);
}

TEST_F(TweenTest, CallbacksMayKillRestartOrStartTweensSafely) {
    GameObject* o = Make("Busy");
    int restarts = 0, spawned = 0;
    // Declared before it is assigned because the callback captures it by reference and runs only
    // later, when it holds the finished handle.
    Tween self;
    self = Tween::LocalMoveX(o->transform(), 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        // The first two completions restart the tween and the third kills it, all from inside its
        // own callback. Each also starts a new tween while the engine is still in the step that
        // made the call, so the set of running tweens changes under it.
        if (++restarts < 3) self.Restart();
        else self.Kill();
        Tween::LocalMoveY(o->transform(), 1, 0.25f).OnComplete([&] { ++spawned; });
    });
    // Three rounds of two frames plus two for the last spawned tween need about eight frames; 16
    // leave room for all of them to finish and be removed.
    Step(16);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(spawned, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ColourTweensTintTheSpriteAndFadesMoveOnlyAlpha) {
    auto* tinted = Make("Tinted")->AddComponent<SpriteRenderer>();
    auto* faded = Make("Faded")->AddComponent<SpriteRenderer>();
    faded->color = {0.2f, 0.4f, 0.6f, 1};
    Tween::Tint(*tinted, {0, 0, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Tween::Fade(*faded, 0, 0.5f).SetEase(Ease::Linear);
    Step(2);
    // The sprite starts white and opaque, so half-way to all zeros is 0.5 in each channel. The
    // fade keeps red, green and blue exactly as they were set.
    EXPECT_EQ(tinted->color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(faded->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    Step(2);
    EXPECT_EQ(faded->color, (Color{0.2f, 0.4f, 0.6f, 0}));
}

}  // namespace
