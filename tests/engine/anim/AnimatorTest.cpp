/*
 * Drives the animation state machine through small JSON scenes: a test loads one, sets parameters
 * or calls Play, steps the world by eighths of a second and compares states, transforms, fields
 * and recorded handler calls. A parameter change shows in the state after a step, while Play poses
 * the object at once, so values can be read straight after it. The door, spinner and lamp scenes
 * cover conditions, exit times and timed transitions; the slide scene covers curves, events and
 * looping. The last tests check which controller files a scene load accepts or refuses.
 */
#include <SDL.h>

#include <functional>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using animtest::AnimProbe;
using animtest::AnimTest;

namespace {

// The states and parameters the tests name, such as Idle, Locked and Status, come from the
// controller file, so editing that fixture shifts the expected results.
constexpr const char* kDoorScene = R"({ "objects": [
  { "name": "Door", "components": [ { "type": "Animator", "controller": "anim/Door.json" } ] } ] })";

// Names its controller without folder or extension, unlike the door scene; both spellings have to
// load.
constexpr const char* kSpinnerScene = R"({ "objects": [
  { "name": "Spinner", "components": [ { "type": "Animator", "controller": "Spinner" } ] } ] })";

// Two probes sit on one object on purpose: a field curve must reach just the first, while a
// keyframe event must reach both. Lid and Knob are there for curves that target children.
constexpr const char* kSlideScene = R"({ "objects": [
  { "name": "Door", "components": [
      { "type": "SpriteRenderer", "sprite": "art/white.svg" },
      { "type": "AnimProbe", "tag": "first" }, { "type": "AnimProbe", "tag": "second" },
      { "type": "Animator", "controller": "anim/Slide.json" } ],
    "children": [ { "name": "Lid", "children": [ { "name": "Knob" } ] } ] } ] })";

// The accessors look the object up on each call, because tests reset and reload the world and a
// kept reference would belong to the old scene. They dereference the lookup unchecked, so a scene
// holding that object must be loaded first.
class AnimatorStates : public AnimTest {
protected:
    Animator& Door() { return *world.Find("Door")->GetComponent<Animator>(); }
    Animator& Spinner() { return *world.Find("Spinner")->GetComponent<Animator>(); }
};

// Each row sets at most one parameter on a fresh door, and a single step must be enough to take
// the matching transition.
TEST_F(AnimatorStates, EachKindOfConditionPicksItsTransition) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // The bounds are strict: Status 6 reaches Big but 5 stays in Idle. Speed has a gap between its
    // two transitions, so 0.25 gives Slow, 3 gives Fast and 1.5 moves nothing.
    const Case cases[] = {
        {"trigger", [](Animator& a) { a.SetTrigger("Open"); }, "Opening"},
        {"int equals", [](Animator& a) { a.SetInteger("Status", 2); }, "Two"},
        {"int greater", [](Animator& a) { a.SetInteger("Status", 6); }, "Big"},
        {"int at the bound", [](Animator& a) { a.SetInteger("Status", 5); }, "Idle"},
        {"int less", [](Animator& a) { a.SetInteger("Status", -1); }, "Negative"},
        {"float greater", [](Animator& a) { a.SetFloat("Speed", 3.f); }, "Fast"},
        {"float between", [](Animator& a) { a.SetFloat("Speed", 1.5f); }, "Idle"},
        {"float less", [](Animator& a) { a.SetFloat("Speed", 0.25f); }, "Slow"},
        {"bool from any state", [](Animator& a) { a.SetBool("IsLocked", true); }, "Locked"},
        {"by hashed id", [](Animator& a) { a.SetInteger(Animator::StringToHash("Status"), 2); }, "Two"},
        {"nothing set", [](Animator&) {}, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new world, a parameter or state left by the previous row could decide this
        // one.
        world.Reset();
        ASSERT_TRUE(Load(kDoorScene));
        EXPECT_EQ(Door().GetCurrentStateName(), "Idle");
        c.set(Door());
        Step(1);
        EXPECT_EQ(Door().GetCurrentStateName(), c.expected);
    }
}

// A trigger stays set until a transition consumes it. Here it is set in Locked, survives two steps
// there, and is used up by the move from Idle to Opening.
TEST_F(AnimatorStates, TriggerWaitsUntilATransitionUsesIt) {
    ASSERT_TRUE(Load(kDoorScene));
    Door().SetBool("IsLocked", true);
    Step(1);
    ASSERT_TRUE(Door().IsInState("Locked"));
    Door().SetTrigger("Open");  // nothing leaves Locked on it
    Step(2);
    EXPECT_TRUE(Door().IsInState("Locked"));
    EXPECT_TRUE(Door().IsTriggerSet("Open"));
    Door().SetBool("IsLocked", false);
    // Open is already set, yet this step ends in Idle; Opening comes with the next step. One step
    // takes one transition here, not a chain of them.
    Step(1);
    EXPECT_TRUE(Door().IsInState("Idle"));
    Step(1);
    EXPECT_TRUE(Door().IsInState("Opening"));
    EXPECT_FALSE(Door().IsTriggerSet("Open"));

    // A trigger taken back before the frame never fires.
    world.Reset();
    ASSERT_TRUE(Load(kDoorScene));
    Door().SetTrigger("Open");
    Door().ResetTrigger("Open");
    Step(1);
    EXPECT_TRUE(Door().IsInState("Idle"));
}

// IsLocked stays true for all five steps, so a transition from any state that could re-enter its
// own target would put Locked in the list again.
TEST_F(AnimatorStates, AnyStateWithoutSelfTransitionEntersOnce) {
    ASSERT_TRUE(Load(kDoorScene));
    std::vector<std::string> entered;
    // Idle is already current when Load returns, so the list holds just the entries made after
    // this point.
    Door().onStateEntered.AddListener([&](const std::string& s) { entered.push_back(s); });
    Door().SetBool("IsLocked", true);
    Step(5);
    EXPECT_EQ(entered, std::vector<std::string>{"Locked"});
}

TEST_F(AnimatorStates, AControllerOnABaseRunsTheBaseStatesWithItsOwnNamesAndClips) {
    ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Lamp", "components": [
        { "type": "AnimProbe" }, { "type": "Animator", "controller": "anim/Lamp.json" } ] } ] })"));
    Animator& lamp = *world.Find("Lamp")->GetComponent<Animator>();
    auto* probe = world.Find("Lamp")->GetComponent<AnimProbe>();
    Step(1);
    EXPECT_TRUE(lamp.IsInState("Off"));
    lamp.SetBool("IsLit", true);  // the base's "IsOn", renamed in both conditions
    Step(2);
    EXPECT_TRUE(lamp.IsInState("On"));
    EXPECT_EQ(probe->speed, 3.f);  // the lamp's own clip
    lamp.SetBool("IsLit", false);
    Step(2);
    EXPECT_TRUE(lamp.IsInState("Off"));
    lamp.SetTrigger("Break");  // its own state and transition after the base's
    Step(2);
    EXPECT_TRUE(lamp.IsInState("Broken"));
    // An unknown parameter is logged by name, so a condition still looking for the base's name
    // would show up here.
    EXPECT_FALSE(EngineLog::Contains("IsOn"));
}

// Opening lasts one second. It is entered at time 0, so seven more steps give 0.875 and a rotation
// of 78.75 degrees, and the eighth reaches the end and moves on to Opened.
TEST_F(AnimatorStates, ExitTimeEndsAOnceOnlyStateAtItsEnd) {
    ASSERT_TRUE(Load(kDoorScene));
    int finished = 0;
    // The comparison adds 1 for Opening and 0 for other states, whose finishes must not disturb
    // the count.
    Door().onStateFinished.AddListener([&](const std::string& s) { finished += s == "Opening"; });
    Door().SetTrigger("Open");
    Step(1);  // enters Opening at the end of this frame
    ASSERT_TRUE(Door().IsInState("Opening"));
    EXPECT_FLOAT_EQ(Door().GetCurrentStateLength(), 1.f);
    Step(7);
    EXPECT_TRUE(Door().IsInState("Opening"));
    EXPECT_FLOAT_EQ(Door().GetCurrentStateNormalizedTime(), 0.875f);
    EXPECT_FLOAT_EQ(world.Find("Door")->transform().localRotation(), 0.875f * 90.f);
    Step(1);
    EXPECT_TRUE(Door().IsInState("Opened"));
    // The step that leaves Opening must still land on the end pose, not stop at the previous
    // frame's 78.75.
    EXPECT_FLOAT_EQ(world.Find("Door")->transform().localRotation(), 90.f);
    EXPECT_EQ(finished, 1);
}

// The exit point comes at 0.5 s and again at 1.5 s. Ready turns true at 0.625 s, so the state has
// to wait for the second one; a plain "time is past the exit point" test would leave on the very
// next step.
TEST_F(AnimatorStates, LoopingExitTimeIsAPointInEachLoop) {
    ASSERT_TRUE(Load(kSpinnerScene));
    Step(5);  // 0.625 s: past this loop's exit point
    Spinner().SetBool("Ready", true);
    Step(6);  // 1.375 s
    EXPECT_TRUE(Spinner().IsInState("Spin"));
    Step(1);  // 1.5 s: the next loop's exit point
    EXPECT_TRUE(Spinner().IsInState("Done"));
}

// Spin stays current and keeps moving for the 0.25 s of the transition, which is two steps. Fade
// becomes current only when that time is up.
TEST_F(AnimatorStates, TransitionDurationKeepsTheOldStatePlaying) {
    ASSERT_TRUE(Load(kSpinnerScene));
    Step(1);
    Spinner().SetTrigger("Go");
    Step(1);  // 0.25 s: the transition begins
    EXPECT_TRUE(Spinner().IsInTransition());
    EXPECT_TRUE(Spinner().IsInState("Spin"));
    Step(1);
    EXPECT_TRUE(Spinner().IsInState("Spin"));
    // Three steps of 0.125 s at one unit per second: the old clip has not been frozen by the
    // transition.
    EXPECT_FLOAT_EQ(world.Find("Spinner")->transform().localPosition().x, 0.375f);
    Step(1);  // 0.25 s of transition have passed
    EXPECT_FALSE(Spinner().IsInTransition());
    EXPECT_TRUE(Spinner().IsInState("Fade"));
    EXPECT_FLOAT_EQ(Spinner().GetCurrentStateLength(), 0.5f);  // speed 2
    // Fade begins at the start of its clip; the time spent in the transition is not credited to
    // it.
    EXPECT_FLOAT_EQ(world.Find("Spinner")->transform().localPosition().x, 0.f);
    Step(1);
    // One step of 0.125 s at speed 2 covers 0.25 s of the clip.
    EXPECT_FLOAT_EQ(world.Find("Spinner")->transform().localPosition().x, 0.25f);
}

// Scripts may repeat a wrong call every frame, so three rounds must leave one message per name. A
// parameter of the wrong kind gets its own message, and the failed calls must change neither the
// state nor the trigger.
TEST_F(AnimatorStates, UnknownNamesAreLoggedOncePerName) {
    ASSERT_TRUE(Load(kDoorScene));
    for (int i = 0; i < 3; ++i) {
        Door().SetTrigger("Nope");
        Door().SetBool("Open", true);  // a trigger, not a bool
        Door().Play("Nowhere");
    }
    EXPECT_EQ(EngineLog::CountContaining("no parameter \"Nope\""), 1);
    EXPECT_EQ(EngineLog::CountContaining("parameter \"Open\" is a trigger, not a bool"), 1);
    EXPECT_EQ(EngineLog::CountContaining("no state \"Nowhere\""), 1);
    EXPECT_TRUE(Door().IsInState("Idle"));
    EXPECT_FALSE(Door().IsTriggerSet("Open"));
}

// ---- clips ----

class AnimatorClips : public AnimatorStates {
protected:
    // Tests index the probes in component order: [0] is the one a field curve drives, [1] the one
    // it must leave alone.
    GameObject& Object() { return *world.Find("Door"); }
    std::vector<AnimProbe*> Probes() { return Object().GetComponents<AnimProbe>(); }
};

// Play with a normalised time samples the clip immediately, so no step is needed between the
// checks. At 0.75, for example, x is 1.5, alpha is 0.25, speed is 7.5, Knob is off and the stepped
// keys hold their later values.
TEST_F(AnimatorClips, CurvesWriteTheirTargetsAtKnownTimes) {
    ASSERT_TRUE(Load(kSlideScene));
    auto* sprite = Object().GetComponent<SpriteRenderer>();
    GameObject* lid = world.Find("Door/Lid");
    GameObject* knob = world.FindIncludingInactive("Door/Lid/Knob");
    for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
        SCOPED_TRACE(t);
        Door().Play("Slide", t);
        EXPECT_FLOAT_EQ(Object().transform().localPosition().x, 2 * t);
        EXPECT_FLOAT_EQ(sprite->color.a, 1 - t);
        EXPECT_FLOAT_EQ(lid->transform().localPosition().y, t >= 0.5f ? 3.f : 0.f);  // stepped
        EXPECT_EQ(knob->activeSelf(), t < 0.75f);
        EXPECT_EQ(sprite->sprite.path, t >= 0.5f ? "art/grey.svg" : "art/white.svg");
        EXPECT_FLOAT_EQ(Probes()[0]->speed, 10 * t);
        EXPECT_FLOAT_EQ(Probes()[1]->speed, 0.f) << "a field curve drives the first component of its type";
        // The curve drives an int field; 4 * t gives 0, 1, 2, 3 and 4 at the five sample times.
        EXPECT_EQ(Probes()[0]->count, int(std::lround(4 * t)));
        EXPECT_FLOAT_EQ(Probes()[0]->tint.a, 1 - t);
        EXPECT_FLOAT_EQ(Probes()[0]->tint.r, 1.f);  // other channels keep their value
    }
    // A channel left alone by the clip keeps what a script set before the clip starts again.
    Probes()[0]->tint.r = 0.5f;
    Door().Play("Slide", 0);
    EXPECT_FLOAT_EQ(Probes()[0]->tint.r, 0.5f);
    // And by playing: two frames from the start.
    Step(2);
    EXPECT_FLOAT_EQ(Object().transform().localPosition().x, 0.5f);
}

// A scene's load frame makes the sprites a clip switches to, under an inactive stage too, so
// the switch rasterises nothing.
TEST_F(AnimatorClips, TheLoadFrameMakesTheSpritesAClipSwitchesTo) {
    ASSERT_TRUE(Load(R"({ "objects": [
      { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "Stage", "active": false, "children": [
        { "name": "Door", "components": [
          { "type": "SpriteRenderer", "sprite": "art/white.svg", "size": [2, 2] },
          { "type": "Animator", "controller": "anim/Slide.json" } ] } ] } ] })"));
    // A software renderer draws into plain memory, so the test needs no window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ASSERT_NE(renderer, nullptr);
    SpriteCache& cache = SpriteCache::Instance();
    cache.Clear();
    RenderContext ctx = RenderContext::For(renderer, world.Find("Cam")->GetComponent<Camera>(), 320, 180);
    ctx.preparing = true;
    auto* door = world.FindIncludingInactive("Stage/Door")->GetComponent<SpriteRenderer>();
    door->Prepare(ctx);  // its own sprite, as the load frame makes every hidden one
    // The counts are compared as differences from this point, so it doesn't matter what the cache
    // made earlier.
    const long long own = cache.rasterisations();
    AnimationSystem::Instance().PrepareKeyedSprites(ctx);
    EXPECT_EQ(cache.rasterisations(), own + 1) << "the grey one the clip switches to";

    const long long prepared = cache.rasterisations();
    world.FindIncludingInactive("Stage")->SetActive(true);
    // Six frames reach 0.75 s, past the sprite switch at 0.5 s. Each one is drawn, because a
    // sprite made late would be made while drawing and raise the count.
    for (int frame = 0; frame < 6; ++frame) {
        Step(1);
        DrawFrame(renderer);
    }
    EXPECT_EQ(door->sprite.path, "art/grey.svg");
    EXPECT_EQ(cache.rasterisations(), prepared);
    // ReleaseRenderer needs the renderer to exist still, and the surface goes last because the
    // renderer draws into it.
    ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The expected list is in key order, and both probes must hold the same one: an event is sent to
// each component with the handler, not to the first found.
TEST_F(AnimatorClips, KeyframeEventsCallHandlersOnEveryComponent) {
    ASSERT_TRUE(Load(kSlideScene));
    Step(8);  // the whole one-second clip
    const std::vector<std::string> expected = {"Poke", "Add:3", "Say:hi", "Scale"};
    for (auto* probe : Probes()) {
        SCOPED_TRACE(probe->tag);
        EXPECT_EQ(probe->calls, expected);
        EXPECT_FLOAT_EQ(probe->scaled, 2.f);  // the int argument reaches a float handler
    }
    Step(8);  // a clip that does not loop calls nothing more
    EXPECT_EQ(Probes()[0]->calls.size(), expected.size());

    // Starting in the middle: the event at the start point fires, the earlier ones don't.
    Probes()[0]->calls.clear();
    // The step covers 0.5 s to 0.625 s. Add sits exactly on the start point and counts as reached;
    // Say and Scale lie further on.
    Door().Play("Slide", 0.5f);
    Step(1);
    EXPECT_EQ(Probes()[0]->calls, std::vector<std::string>{"Add:3"});
}

// Ten steps make 1.25 s. The normalised time keeps the whole loops, while the pose uses the
// fraction, so x is 0.25. One loop end has been passed, hence one finish.
TEST_F(AnimatorClips, LoopingClipWrapsAndRepeatsItsEvents) {
    ASSERT_TRUE(Load(kSlideScene));
    int finished = 0;
    Door().onStateFinished.AddListener([&](const std::string&) { ++finished; });
    Door().Play("Loop");
    Step(10);  // 1.25 s
    EXPECT_FLOAT_EQ(Object().transform().localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(Door().GetCurrentStateNormalizedTime(), 1.25f);
    EXPECT_EQ(Probes()[0]->calls, (std::vector<std::string>{"Poke", "Poke"}));  // at 0 s and 1 s
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorClips, PlayAtANormalisedTime) {
    ASSERT_TRUE(Load(kSlideScene));
    Door().Play("Loop", 0.5f);
    EXPECT_TRUE(Door().IsInState("Loop"));
    EXPECT_FLOAT_EQ(Door().GetCurrentStateNormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(Object().transform().localPosition().x, 0.5f);
    Door().Play(Animator::StringToHash("Loop"), 1.25f);  // past the end of a loop wraps
    EXPECT_FLOAT_EQ(Object().transform().localPosition().x, 0.25f);
    Door().Play("Slide", 3.f);  // past the end of a once-only clip holds the end
    EXPECT_FLOAT_EQ(Object().transform().localPosition().x, 2.f);
    // With three arguments the second is the layer and the third the time; with two, the second is
    // the time.
    Door().Play("Loop", 0, 0.75f);  // layer 0 is the machine
    EXPECT_FLOAT_EQ(Object().transform().localPosition().x, 0.75f);
}

// ---- scene check ----

TEST_F(AnimTest, BadControllerRejectsTheSceneNamingFileObjectAndKey) {
    // The component decides which scene key carries the file, and the message is a part of the log
    // text that must appear.
    struct Case {
        const char* component;
        const char* file;
        const char* message;
    };
    // The rows cover broken references inside a file, unreadable JSON, missing files and faults in
    // a base. The path climbing out with ".." must be refused for where it points, with a
    // different message from a file that can't be read.
    const Case cases[] = {
        {"Animator", "anim/bad/BadState.json", "anim/bad/BadState.json: transitions[0].to: no state \"Nowhere\""},
        {"Animator", "anim/bad/BadParam.json", "transitions[0].conditions[0]: no parameter \"Missing\""},
        {"Animator", "anim/bad/BadClip.json", "states[0].clip: no clip \"NoSuchClip\""},
        {"Animator", "anim/bad/BadField.json", "clips.Idle.curves[0].property: type \"AnimProbe\" has no field \"nothing\""},
        {"Animator", "anim/bad/BadCondition.json", "float \"Speed\" needs greater or less"},
        {"Animator", "anim/bad/BadSyntax.json", "JSON error"},
        {"Animator", "anim/bad/HugeNumber.json", "anim/bad/HugeNumber.json: JSON error"},
        {"Animator", "../../fixtures/anim/Door.json", "must stay inside the assets folder"},
        {"SkeletonAnimation", "anim/bad/HugeNumber.skel.json", "anim/bad/HugeNumber.skel.json: JSON error"},
        {"Animator", "anim/NoSuchFile.json", "cannot read anim/NoSuchFile.json"},
        {"Animator", "anim/bad/BaseMissing.json", "base: cannot read anim/base/NoSuchBase.json"},
        {"Animator", "anim/bad/BaseOfBase.json", "base: anim/Lamp.json has a base of its own"},
        {"SkeletonAnimation", "anim/bad/BadPart.skel.json", "animations[0].parts.leg: no part \"leg\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        world.Reset();
        // Otherwise a message logged for an earlier row could satisfy this one.
        EngineLog::ClearHistory();
        // This scene has to survive the refused load below, which shows that checking happens
        // before the old world is given up.
        ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Kept" } ] })"));
        const std::string key = std::string(c.component) == "Animator" ? "controller" : "skeletonData";
        // Door is nested under Stage so that the log must give the full object path, not just the
        // name.
        const std::string scene = R"({ "objects": [ { "name": "Stage", "children": [ { "name": "Door", "components": [
            { "type": ")" + std::string(c.component) + R"(", ")" + key + R"(": ")" + c.file + R"(" } ] } ] } ] })";
        EXPECT_FALSE(Load(scene));
        EXPECT_TRUE(EngineLog::Contains("scenes/AnimTest.json: object \"Stage/Door\", key \"" + key + "\""));
        EXPECT_TRUE(EngineLog::Contains(c.message));
        EXPECT_NE(world.Find("Kept"), nullptr) << "the old scene stays";
    }
}

// The counterpart of the test above: the check must not complain about valid controllers.
TEST_F(AnimTest, GoodFilesPassTheSceneCheck) {
    ASSERT_TRUE(Load(kDoorScene));
    ASSERT_TRUE(Load(kSpinnerScene));
    ASSERT_TRUE(Load(kSlideScene));
    EXPECT_FALSE(EngineLog::Contains("[Animator]"));
}

}  // namespace
