// Frame cost of the 2D simulation: 20 box bodies falling through a field of 100 static
// colliders, and the pick that per-collider pointer events make every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFalling = 20;

// Plain pointers to objects created in the world; do not use them after World::Reset.
struct Field {
    std::vector<engine::GameObject*> crates;
};

// 50 floor tiles and 50 pegs (100 static colliders), and the falling crates above them.
Field BuildField() {
    auto& world = engine::World::Instance();
    // Clears what an earlier benchmark left, so the collider and body counts are those built here.
    world.Reset();
    engine::GameObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* tile = world.CreateObject("Tile" + std::to_string(i));
        // Tiles 0.5 wide at a spacing of 0.5 form an unbroken floor from x = -12.5 to 12.5.
        tile->transform().SetPosition({-12.25f + 0.5f * float(i), -5, 0});
        tile->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* peg = world.CreateObject("Peg" + std::to_string(i));
        // Five rows of ten pegs, odd rows shifted by half the spacing so that crates cannot drop
        // straight through. Peg 13 is in row 1, column 3: x = -9 + 5.4 + 0.9 = -2.7, y = -1.8.
        peg->transform().SetPosition({-9 + 1.8f * float(i % 10) + 0.9f * float((i / 10) % 2), -3 + 1.2f * float(i / 10), 0});
        peg->AddComponent<engine::CircleCollider2D>()->radius = 0.15f;
    }
    Field field;
    for (int i = 0; i < kFalling; ++i) {
        // Crates get no position here; callers run Lift before the first step to spread them out.
        engine::GameObject* crate = world.CreateObject("Crate" + std::to_string(i));
        crate->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.4f};
        crate->AddComponent<engine::Rigidbody2D>();
        field.crates.push_back(crate);
    }
    return field;
}

// Back to the top, so the crates keep falling instead of sleeping on the floor.
void Lift(Field& field) {
    for (int i = 0; i < kFalling; ++i) {
        // Spaced 0.85 apart for a width of 0.4, so neighbours start clear of each other, at three
        // staggered heights: crate 19 starts at (7.65, 5.3).
        field.crates[size_t(i)]->transform().SetPosition({-8.5f + 0.85f * float(i), 5.f + 0.3f * float(i % 3), 0});
        // Without this a lifted crate would keep the speed it had gained while falling.
        field.crates[size_t(i)]->GetComponent<engine::Rigidbody2D>()->velocity = {};
    }
}

void BM_Physics20Falling100Static(benchmark::State& state) {
    auto& world = engine::World::Instance();
    Field field = BuildField();
    Lift(field);
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // warm up
    // The warm-up has let the crates fall for two seconds, so they go back up before counting
    // starts.
    Lift(field);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        // Lifts on frame 179 and every 180 frames after it, which is three simulated seconds. Its
        // cost is part of the timed loop.
        if (frames % 180 == 179) Lift(field);
        world.Step(kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    // Must be read before the reset below empties the world.
    state.counters["bodies"] = engine::Physics2D::BodyCount();
    world.Reset();
}
BENCHMARK(BM_Physics20Falling100Static)->Unit(benchmark::kMicrosecond);

void BM_PickAmong120Colliders(benchmark::State& state) {
    Field field = BuildField();
    Lift(field);
    engine::World::Instance().Step(kFrame);
    // The ray comes from the main camera, which is why BuildField creates one.
    engine::Camera* cam = engine::Camera::main();
    const engine::Ray ray = cam->ScreenPointToRay({960, 540});
    const long long before = bench::Allocations();
    long long picks = 0;
    for (auto _ : state) {
        // The world is not stepped inside the loop, so each pick casts the same ray at the same
        // 100 static colliders and 20 crates.
        benchmark::DoNotOptimize(engine::Physics2D::GetRayIntersection(ray, 20, engine::Physics2D::kAllLayers));
        ++picks;
    }
    state.counters["allocs/pick"] = double(bench::Allocations() - before) / double(picks);
    engine::World::Instance().Reset();
}
BENCHMARK(BM_PickAmong120Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
