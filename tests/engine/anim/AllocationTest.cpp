// Steady animation frames must not touch the heap. Counts every allocation in this binary
// while a window is open.
#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteCache.h"

namespace {
// The measuring window: while this is false the replaced operators still allocate but leave the
// counter alone.
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t size) {
    // Relaxed order is enough, because the counter is a plain tally and guards no other data.
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing form would take for a failure, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}
}  // namespace

// Plain malloc and free on both sides keep every pair matched.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
// Goes through the scalar form, so an array allocation is counted once and throws in the same way.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms call Allocate directly and hand a null back to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;
using animtest::AnimProbe;
using animtest::AnimTest;

// Runs a state machine and a skeleton for 240 warm-up frames, then counts allocations over the
// next 360, which is six seconds of game time at 60 frames a second. Only allocations through
// operator new are seen; code that calls malloc directly is not counted.
TEST_F(AnimTest, SteadyFramesAllocateNothing) {
    ASSERT_TRUE(Load(R"({ "objects": [
      { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 2 } ] },
      { "name": "Door", "components": [
          { "type": "SpriteRenderer", "sprite": "art/white.svg" }, { "type": "AnimProbe" },
          { "type": "Animator", "controller": "anim/Steady.json" } ],
        "children": [ { "name": "Child" } ] },
      { "name": "Bee", "components": [ { "type": "SkeletonAnimation", "skeletonData": "Bee" } ] } ] })"));
    auto* animator = world.Find("Door")->GetComponent<Animator>();
    auto* bee = world.Find("Bee")->GetComponent<SkeletonAnimation>();
    int completes = 0;
    // Counts finished animations over the whole run, warm-up included, so the last check shows
    // that the skeleton really reached the end of some.
    bee->animationState().onComplete.AddListener([&](TrackEntry&) { ++completes; });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);

    // Flips the state machine, and queues the next skeleton animation after each one.
    auto frame = [&](int i) {
        // The flag is set on every twentieth frame and alternates: false at 0, true at 20, false
        // at 40.
        if (i % 20 == 0) animator->SetBool("Flip", (i / 20) % 2 == 1);
        // Starts a new pair when the track is empty or its current entry has finished, so
        // animation changes also fall inside the counted frames.
        if (!bee->animationState().GetCurrent(0) || bee->animationState().GetCurrent(0)->IsComplete()) {
            bee->animationState().SetAnimation(0, (i / 7) % 2 ? "Hop" : "Fly", false);
            bee->animationState().AddAnimation(0, "Rest", false, 0);
        }
        world.Step(1.f / 60.f);
        // The skeleton's own drawing; the whole render pass belongs to its own tests.
        RenderContext ctx = RenderContext::For(renderer, Camera::main(), 64, 64);
        bee->Draw(ctx);
    };
    // The warm-up lets caches and buffers grow to their working size. It sets the flag twelve
    // times, six to each value, so first-use allocations for either one can happen before
    // counting.
    for (int i = 0; i < 240; ++i) frame(i);
    // Read before the window opens, so a higher value afterwards shows that the probe ticked
    // during the counted frames.
    const int ticksBefore = world.Find("Door")->GetComponent<AnimProbe>()->ticks;
    gAllocations = 0;
    gCounting = true;
    for (int i = 240; i < 600; ++i) frame(i);
    // Closed before the checks, since the lookups and the test macros may allocate themselves.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(world.Find("Door")->GetComponent<AnimProbe>()->ticks, ticksBefore);  // it really ran
    EXPECT_GT(completes, 0);

    ReleaseRenderer(renderer);
    // The software renderer draws into the surface, so it is destroyed first and the surface freed
    // after it.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SpriteCache::Instance().Clear();
}

}  // namespace
