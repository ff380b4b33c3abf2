/*
 * Plays a small bee figure on track 0 and checks what its animations do: the order and time of
 * callbacks, queueing, blending, skins, the resulting pose and the pixels drawn. The fixture loads
 * the scene and attaches listeners before each test, and those write a journal stamped with the
 * time. Frames must go through Run rather than Step where the journal matters, because Run also
 * moves that clock. Two tests load scenes of their own, for the graphic variant and for a skeleton
 * that follows an Animator.
 */
#include <SDL.h>

#include <array>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/AnimatorSkeleton.h"
#include "engine/core/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteCache.h"

using namespace engine;
using animtest::AnimProbe;
using animtest::AnimTest;

namespace {

// An orthographic size of 2 shows four units from top to bottom, which the pixel test relies on.
// The onComplete wiring calls the probe's Say from scene data, next to the listeners added in
// code.
constexpr const char* kBeeScene = R"({ "objects": [
  { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 2 } ] },
  { "name": "Bee", "components": [
      { "type": "AnimProbe" },
      { "type": "SkeletonAnimation", "skeletonData": "Bee",
        "onComplete": [ { "target": "Bee", "component": "AnimProbe", "handler": "Say" } ] } ] } ] })";

class Skeletons : public AnimTest {
protected:
    // The base SetUp goes first, since it sets the asset root the scene's files are read from and
    // empties the world. A failed ASSERT here keeps the test body from running, so tests can use
    // bee unchecked.
    void SetUp() override {
        AnimTest::SetUp();
        ASSERT_TRUE(Load(kBeeScene));
        bee = world.Find("Bee")->GetComponent<SkeletonAnimation>();
        ASSERT_NE(bee, nullptr);
        AnimationState& s = bee->animationState();
        // These listen on the whole animation state, not on one entry, so they also hear entries
        // that are set or queued later.
        s.onStart.AddListener([this](TrackEntry& e) { Note("start " + e.animationName()); });
        s.onComplete.AddListener([this](TrackEntry& e) { Note("complete " + e.animationName()); });
        s.onEnd.AddListener([this](TrackEntry& e) { Note("end " + e.animationName()); });
        s.onEvent.AddListener([this](TrackEntry&, const SkeletonEventData& ev) {
            // to_string gives "1.500000"; three characters keep "1.5".
            Note("event " + ev.name + " " + std::to_string(ev.intValue) + " " + std::to_string(ev.floatValue).substr(0, 3) +
                 " " + ev.stringValue);
        });
    }
    void Note(const std::string& what) { journal.push_back(what + " @" + std::to_string(steps * 0.125f).substr(0, 5)); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so what happens during a frame is stamped with the time at
            // its end: the fourth frame writes 0.500. Calls made between runs get the time of the
            // last frame.
            ++steps;
            Step(1);
        }
    }
    // Turns the name into an index through the skeleton data, then searches the current pose for
    // it.
    const DrawnPart& Part(const char* name) {
        const int index = bee->skeleton().data()->FindPart(name);
        for (const auto& p : bee->pose())
            if (p.part == index) return p;
        // The function returns a reference, so the fallback has to outlive the call. ADD_FAILURE
        // fails the test but lets it go on.
        static DrawnPart none;
        ADD_FAILURE() << "no part " << name;
        return none;
    }

    SkeletonAnimation* bee = nullptr;
    std::vector<std::string> journal;
    int steps = 0;
};

// Hop lasts one second and Fly loops every half second. At 1.000 the order matters: Hop completes,
// then ends, and only then does Fly start.
TEST_F(Skeletons, QueuedAnimationStartsWhenTheOnceOnlyOneCompletes) {
    bee->animationState().SetAnimation(0, "Hop", false);
    bee->animationState().AddAnimation(0, "Fly", true, 0);
    Run(12);  // 1.5 s
    const std::vector<std::string> expected = {
        "start Hop @0.000",          "event land 3 1.5 soft @0.500", "complete Hop @1.000",
        "end Hop @1.000",            "start Fly @1.000",              "complete Fly @1.500",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(bee->animationState().GetCurrent(0)->animationName(), "Fly");
    // The scene's wiring hears completes too, with the animation's name.
    EXPECT_EQ(world.Find("Bee")->GetComponent<AnimProbe>()->calls,
              (std::vector<std::string>{"Say:Hop", "Say:Fly"}));
}

// A positive delay counts from the start of the previous animation; zero or a negative one counts
// from its end. With a one-second Hop, 0 gives frame 8, 0.25 gives frame 2, and -0.25 gives 1 -
// 0.25 = 0.75 s, frame 6.
TEST_F(Skeletons, QueueDelayCountsFromThePreviousStartOrItsEnd) {
    struct Case {
        float delay;
        int startFrame;  // frames of 0.125 s after Hop starts
    };
    for (const Case c : {Case{0, 8}, Case{0.25f, 2}, Case{-0.25f, 6}}) {
        SCOPED_TRACE(c.delay);
        bee->animationState().SetAnimation(0, "Hop", false);
        bee->animationState().AddAnimation(0, "Rest", false, c.delay);
        // Stops one frame short, so the two checks pin the change to a single frame.
        Run(c.startFrame - 1);
        EXPECT_EQ(bee->animationState().GetCurrent(0)->animationName(), "Hop");
        Run(1);
        EXPECT_EQ(bee->animationState().GetCurrent(0)->animationName(), "Rest");
    }
    // On an empty track the delay is a plain wait.
    bee->animationState().ClearTracks();
    bee->animationState().AddAnimation(0, "Fly", true, 0.5f);
    Run(3);
    EXPECT_EQ(bee->animationState().GetCurrent(0), nullptr);
    Run(1);
    ASSERT_NE(bee->animationState().GetCurrent(0), nullptr);
    EXPECT_EQ(bee->animationState().GetCurrent(0)->animationName(), "Fly");
}

// A looping entry completes at 1 s and 2 s but does not end by itself. Replacing it or clearing
// the track ends it at once, without a step, which is why the last journal line still says 2.500.
TEST_F(Skeletons, EntryCallbacksAndReplacing) {
    TrackEntry* hop = bee->animationState().SetAnimation(0, "Hop", true);
    ASSERT_NE(hop, nullptr);
    int completes = 0, ends = 0;
    hop->onComplete.AddListener([&](TrackEntry&) { ++completes; });
    hop->onEnd.AddListener([&](TrackEntry&) { ++ends; });
    Run(20);  // 2.5 s of a looping one-second animation
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(ends, 0);
    bee->animationState().SetAnimation(0, "Rest", false);  // replacing ends the old entry
    EXPECT_EQ(ends, 1);
    // An unknown name gives a null entry, so callers must check the result before adding callbacks
    // to it.
    EXPECT_EQ(bee->animationState().SetAnimation(0, "NoSuch", false), nullptr);
    EXPECT_TRUE(EngineLog::Contains("no animation \"NoSuch\" in anim/Bee.skel.json"));
    bee->animationState().ClearTrack(0);
    EXPECT_EQ(bee->animationState().GetCurrent(0), nullptr);
    EXPECT_EQ(journal.back(), "end Rest @2.500");
}

// Without a mix, the new animation takes over completely: what the old one did to the figure must
// not linger.
TEST_F(Skeletons, AnimationsMoveTheFigureAndItsParts) {
    bee->animationState().SetAnimation(0, "Hop", false);
    Run(4);  // 0.5 s
    EXPECT_FLOAT_EQ(Part("body").position.y, 1.f);  // the figure rose by half of 2
    EXPECT_FLOAT_EQ(Part("wing").position.x, 1.f);
    EXPECT_FLOAT_EQ(Part("wing").rotation, 45.f);
    bee->animationState().SetAnimation(0, "Fly", true);
    Run(2);  // 0.25 s into Fly: its second frame, raised by its offset key
    EXPECT_EQ(*Part("wing").sprite, "art/grey.svg");
    EXPECT_FLOAT_EQ(Part("wing").position.y, 1.f);
    EXPECT_FLOAT_EQ(Part("body").position.y, 0.f);  // Hop's figure offset is gone with Hop
}

TEST_F(Skeletons, MixBlendsFromTheOldAnimation) {
    bee->animationState().SetAnimation(0, "Hop", false);
    Run(4);  // figure offset y = 1
    TrackEntry* rest = bee->animationState().SetAnimation(0, "Rest", false);
    // Set on the returned entry before the next step, so the blend has its length from the start.
    rest->mixDuration = 0.5f;
    // After 0.25 s of 0.5 s the weight is one half. Hop has played on to 1.5 and counts half,
    // giving 0.75; Rest takes the scale from 1 half way to 2, giving 1.5.
    Run(2);  // half way: Hop at 0.75 s (offset 1.5) blends back to none; Rest's scale 2 half in
    EXPECT_FLOAT_EQ(Part("body").position.y, 0.75f);
    EXPECT_FLOAT_EQ(Part("body").scale.x, 1.5f);
    Run(2);
    EXPECT_FLOAT_EQ(Part("body").position.y, 0.f);
    EXPECT_FLOAT_EQ(Part("body").scale.x, 2.f);
}

// The pose reflects a skin or colour change without a step. The skin's tint is multiplied by the
// component's colour: ghost's alpha 0.5 times the 0.5 set here gives 0.25, so the colour also
// outlasts the change of skin.
TEST_F(Skeletons, SkinsSwapSpritesAndTint) {
    Skeleton& sk = bee->skeleton();
    EXPECT_EQ(sk.skinName(), "default");
    bee->SetSkin("red");
    EXPECT_EQ(*Part("body").sprite, "art/grey.svg");
    EXPECT_EQ(Part("body").color, Color(1, 0, 0, 1));
    bee->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(Part("wing").color, Color(1, 0, 0, 0.5f));
    bee->SetSkin("ghost");
    EXPECT_EQ(*Part("body").sprite, "art/white.svg");
    EXPECT_EQ(Part("wing").color, Color(1, 1, 1, 0.25f));
    bee->SetSkin("plaid");  // unknown: logged, nothing changes
    EXPECT_EQ(sk.skinName(), "ghost");
    EXPECT_TRUE(EngineLog::Contains("no skin \"plaid\""));
}

TEST_F(Skeletons, GraphicVariantPlaysFromSceneFieldsAndExposesItsPose) {
    // This load replaces the bee's scene, so the bee pointer from SetUp must not be used from here
    // on.
    ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Card", "components": [
        { "type": "SkeletonGraphic", "skeletonData": "anim/Bee.skel.json", "animationName": "Fly", "loop": true,
          "initialSkin": "red", "timeScale": 2 } ] } ] })"));
    auto* card = world.Find("Card")->GetComponent<SkeletonGraphic>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->animationState().GetCurrent(0)->animationName(), "Fly");
    EXPECT_EQ(card->skeleton().skinName(), "red");
    Step(1);  // 0.25 s of animation at time scale 2
    const int wing = card->skeleton().data()->FindPart("wing");
    // Without the flag, a pose that lacks the wing would pass, as the loop would check nothing.
    bool found = false;
    for (const auto& p : card->pose())
        if (p.part == wing) {
            found = true;
            EXPECT_EQ(*p.sprite, "art/grey.svg");
        }
    EXPECT_TRUE(found);
}

// The figure is drawn as sprites through the render pass, tinted and posed.
TEST_F(Skeletons, DrawsTintedAndPosed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes and a pixel takes four, hence the division to get pixels per row.
        const Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, surface->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // 25 pixels per unit, origin at the centre; SDL rows run downwards.
    bee->SetColor({0, 1, 0, 1});
    DrawFrame(renderer);
    EXPECT_EQ(pixel(50, 50), (std::array<int, 3>{0, 255, 0}));   // body at the origin
    EXPECT_EQ(pixel(75, 50), (std::array<int, 3>{0, 255, 0}));   // wing one unit right
    bee->animationState().SetAnimation(0, "Hop", false);
    // Two units are 50 pixels, which moves the body from row 50 to row 0 and leaves the centre
    // empty.
    Run(8);  // the figure is 2 units up
    DrawFrame(renderer);
    EXPECT_NE(pixel(50, 50), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pixel(50, 0), (std::array<int, 3>{0, 255, 0}));
    ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SpriteCache::Instance().Clear();
}

}  // namespace

namespace {

// The Animator's states choose the animation here, and the skeleton plays it on track 0 and passes
// its events on by name.
TEST_F(AnimTest, AnimatorSkeletonFollowsItsAnimator) {
    ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Bee", "components": [
        { "type": "Animator", "controller": "anim/BeeStates.json" },
        { "type": "AnimatorSkeleton", "skeletonData": "Bee", "initialSkin": "red" } ] } ] })"));
    auto* bee = world.Find("Bee")->GetComponent<AnimatorSkeleton>();
    auto* animator = world.Find("Bee")->GetComponent<Animator>();
    ASSERT_NE(bee, nullptr);
    std::vector<std::string> heard;
    bee->onEvent.AddListener([&](const std::string& e) { heard.push_back(e); });
    Step(4);  // 0.5 s of "Hop"
    ASSERT_NE(bee->animationState().GetCurrent(0), nullptr);
    EXPECT_EQ(bee->animationState().GetCurrent(0)->animationName(), "Hop");
    EXPECT_FLOAT_EQ(bee->skeleton().figure().offset.y, 1.f);
    EXPECT_EQ(heard, std::vector<std::string>{"land"});
    animator->SetTrigger("Fly");
    // Fly starts at time 0 in this step, so the two steps after it give a track time of 0.25.
    Step(1);  // the animator switches at the end of its step; the skeleton follows in the same frame
    Step(2);
    EXPECT_EQ(bee->animationState().GetCurrent(0)->animationName(), "Fly");
    EXPECT_FLOAT_EQ(bee->animationState().GetCurrent(0)->trackTime(), 0.25f);
    EXPECT_EQ(bee->skeleton().skinName(), "red");
}

}  // namespace
