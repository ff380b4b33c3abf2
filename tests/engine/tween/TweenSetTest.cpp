/*
 * Loads a small scene from text and checks that tweens described as components in it play, call
 * their wired handlers and end with their object. The scene text names component types, fields and
 * handlers, which the registrations below make known to the loader. The fixture loads a fresh copy
 * for each test and keeps pointers into it; tests then start tweens by id, advance time and read
 * transforms, colours and the probe's counters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSet.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Counts what the scene wiring calls on it.
class TweenProbe : public Component {
public:
    int hits = 0, rewinds = 0;
    void Hit() { ++hits; }
    void Rewound() { ++rewinds; }
};
// Runs while the program's statics are set up, so the type and its handler names exist before a
// test loads the scene. The strings must match those in the scene text.
const auto kProbe = Register<TweenProbe>("TweenProbe").Handler("Hit", &TweenProbe::Hit).Handler("Rewound", &TweenProbe::Rewound);

// Plays a tween by id on its first frame, before the tween's own component has started.
class EarlyPlayer : public Component {
public:
    std::string id;
    // Filled from the object name "Icon" in the scene, although that object is listed after the
    // one holding this field. Start dereferences it, so it has to be resolved by the first frame.
    Handle<GameObject> tweens;
    void Start() override { Tweens::Play(*tweens, id); }
};
const auto kEarly = Register<EarlyPlayer>("EarlyPlayer").Field("id", &EarlyPlayer::id).Field("tweens", &EarlyPlayer::tweens);

// The order matters: "Early" stands before "Icon" so that its Start runs first. "Icon" carries
// three tweens, of which the last has no camera to act on. "Glow" leaves out autoPlay and relies
// on the default, which plays.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Early", "components": [ { "type": "EarlyPlayer", "id": "Intro", "tweens": "Icon" } ] },
  { "name": "Icon", "position": [1, 0, 0], "components": [
      { "type": "TweenAnimation", "animationType": "LocalMove", "endValue": [2, 0, 0], "isRelative": true,
        "duration": 0.5, "ease": "Linear", "id": "Title", "autoPlay": false,
        "onComplete": [ { "target": "Listener", "component": "TweenProbe", "handler": "Hit" } ],
        "onRewind": [ { "target": "Listener", "component": "TweenProbe", "handler": "Rewound" } ] },
      { "type": "TweenAnimation", "animationType": "UniformScale", "endValueFloat": 2, "duration": 0.25,
        "ease": "Linear", "id": "Intro", "autoPlay": false },
      { "type": "TweenAnimation", "animationType": "CameraSize", "endValueFloat": 3, "id": "NoCamera" } ] },
  { "name": "Listener", "components": [ { "type": "TweenProbe" } ] },
  { "name": "Glow", "components": [ { "type": "SpriteRenderer" },
      { "type": "TweenAnimation", "animationType": "Fade", "endValueFloat": 0, "duration": 0.5, "ease": "Linear",
        "loops": 2, "loopType": "Yoyo" } ] }
] })";

class TweenSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Reset();
        // One test searches the log for a warning by its text, and a message left by an earlier
        // test would satisfy it.
        EngineLog::ClearHistory();
        // A fatal failure here makes the framework skip the test body, so the pointers set below
        // are not used while null.
        ASSERT_TRUE(world.LoadSceneFromText("Tweens", kScene, LoadSceneMode::Single));
        icon = world.Find("Icon");
        probe = world.Find("Listener")->GetComponent<TweenProbe>();
        // "Icon" has three components of this type. The tests go through this one and pick the
        // tween by id.
        set = icon->GetComponent<TweenAnimation>();
    }
    void TearDown() override { world.Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.125f);
    }
    World& world = World::Instance();
    GameObject* icon = nullptr;
    TweenProbe* probe = nullptr;
    TweenAnimation* set = nullptr;
};

TEST_F(TweenSetTest, SceneTweensWaitForTheirIdAndCallTheWiredHandlers) {
    Step(4);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 1);  // not auto-played
    // The tween lasts 0.5 s, which is four frames, so two frames bring it half-way. Completion
    // must call only Hit, and the return to the start only Rewound.
    set->DOPlayById("Title");
    Step(2);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 2);  // relative: 1 + half of 2
    Step(2);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 3);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(probe->rewinds, 0);

    set->DOPlayBackwardsById("Title");  // still there: scene tweens are not auto-killed
    Step(4);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 1);
    EXPECT_EQ(probe->rewinds, 1);
    EXPECT_EQ(probe->hits, 1);

    set->DORestartById("Title");
    Step(4);
    EXPECT_EQ(probe->hits, 2);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 3);  // the same start and end as the first time
}

TEST_F(TweenSetTest, AnIdPlayedBeforeTheTweenStartedIsNotLost) {
    // Two frames are exactly the 0.25 s that "Intro" lasts. Reaching the full scale of 2 shows
    // that the early request was kept and that the first frame already counted.
    Step(2);  // EarlyPlayer starts first and plays "Intro"
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 1);  // "Title" untouched
}

TEST_F(TweenSetTest, ATweenWithNothingToAnimateWarnsAndStaysInert) {
    Step();
    EXPECT_TRUE(EngineLog::Contains("[TweenAnimation] Icon (id \"NoCamera\"): no camera on the target"));
    auto sets = icon->GetComponents<TweenAnimation>();
    ASSERT_EQ(sets.size(), 3u);
    // The component exists but its tween never became active, so a play request on it has nothing
    // to run.
    EXPECT_FALSE(sets[2]->tween().IsActive());
    sets[2]->DOPlay();  // harmless
    Step();
}

TEST_F(TweenSetTest, AutoPlayedFadesDriveTheSpriteOnTheirObject) {
    auto* sprite = world.Find("Glow")->GetComponent<SpriteRenderer>();
    // One fade takes four frames and the yoyo needs two of them: alpha is 0.5 after 2 frames, 0
    // after 4 and 1 again after 8.
    Step(2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    Step(4);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);  // the yoyo brought it back
}

TEST_F(TweenSetTest, DestroyingTheObjectEndsItsTweensSilently) {
    set->DOPlayById("Title");
    Step();
    EXPECT_EQ(Tweens::ActiveCount(), 3);  // the icon's two and the glow's fade
    Destroy(icon);
    // "Title" would have completed within these eight frames, so a tween outliving its object
    // would show up in hits. The fade has finished too by now, but it still counts as active
    // because scene tweens are kept after their end.
    Step(8);
    EXPECT_EQ(probe->hits, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

}  // namespace
