// Per-frame cost of 50 looping move tweens and one 100-particle emitter, with and without
// drawing the particles into a software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"
#include "engine/tween/Particles.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Starts from an empty world with a fixed random seed, so both benchmarks measure the same scene
// from the same state, whichever runs first. It returns with the scene already warmed up; callers
// only step it, then reset the world.
void BuildWorkload() {
    auto& world = engine::World::Instance();
    world.Reset();
    engine::Random::Seed(1);
    engine::GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>();
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* o = world.CreateObject("Mover" + std::to_string(i));
        // The movers form a grid of 10 by 5, and each one shuttles one unit right and one up.
        // Mover 23 goes from (-2, 0) to (-1, 1) in 1.23 s. The slightly different durations keep
        // the tweens from all turning round in the same frame.
        o->transform().SetPosition({float(i % 10) - 5, float(i / 10) - 2, 0});
        engine::Tween::LocalMove(o->transform(), {float(i % 10) - 4, float(i / 10) - 1, 0}, 1.f + 0.01f * float(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::GameObject* smoke = world.CreateObject("Smoke");
    // The object is inactive while the emitter's fields are filled in, so it is switched on only
    // with its settings complete.
    smoke->SetActive(false);
    auto* p = smoke->AddComponent<engine::ParticleSystem>();
    p->maxParticles = 100;
    p->rateOverTime = 100;
    p->startLifetime = {0.9f, 1.1f};
    p->startSpeed = {1, 2};
    p->gravity = {0, -1};
    p->sizeOverLifetime = {1, 0.2f};
    p->colorOverLifetimeEnd = {1, 1, 1, 0};
    smoke->SetActive(true);
    // 120 steps are 2 s, longer than the longest particle life (1.1 s) and the longest tween leg
    // (1.49 s). By then particles are dying as well as being born, and every tween has turned
    // round at least once.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // warm up
}

void Report(benchmark::State& state, long long allocations, long long frames) {
    state.counters["allocs/frame"] = double(allocations) / double(frames > 0 ? frames : 1);
    if (auto* p = engine::World::Instance().FindObjectOfType<engine::ParticleSystem>())
        state.counters["particles"] = p->particleCount();
}

void BM_TweensAndParticles(benchmark::State& state) {
    BuildWorkload();
    auto& world = engine::World::Instance();
    // Read after BuildWorkload, so the allocations of setup and warm-up stay out of the per-frame
    // figure.
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    // The count is taken as the argument, before Report adds its counters, and the world is reset
    // only afterwards because Report looks up the emitter in it.
    Report(state, bench::Allocations() - before, frames);
    world.Reset();
}
BENCHMARK(BM_TweensAndParticles)->Unit(benchmark::kMicrosecond);

void BM_TweensAndParticlesDrawn(benchmark::State& state) {
    BuildWorkload();
    auto& world = engine::World::Instance();
    // The software renderer draws straight into this surface, so the surface has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    // Drawn once before the allocation count is read, so one-time work isn't spread over the
    // measured frames.
    engine::DrawFrame(renderer);  // makes the dot texture
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        engine::DrawFrame(renderer);
        ++frames;
    }
    Report(state, bench::Allocations() - before, frames);
    world.Reset();
    // ReleaseRenderer is handed the renderer while it still exists; destroying it comes next, and
    // the surface it draws into goes last.
    engine::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_TweensAndParticlesDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
