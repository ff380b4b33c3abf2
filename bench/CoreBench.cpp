// Scene load time and per-frame cost of plain components.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    float speed = 90;
    void Update() override {
        auto& t = transform();
        // A fixed step that matches the World::Step calls below: at the default speed of 90 each
        // update adds 1.5 to the rotation.
        t.SetLocalRotation(t.localRotation() + speed * (1.f / 60.f));
    }
};
// The name here must match the "type" that SceneOf writes, and "speed" its field key.
const auto kReg = engine::Register<Spinner>("BenchSpinner").Field("speed", &Spinner::speed);

std::string SceneOf(int objects) {
    std::string json = R"({"objects":[)";
    for (int i = 0; i < objects; ++i) {
        if (i) json += ",";
        // Lays the objects out in rows of 40 with speeds 0 to 6: object 85 lands at (5, 2) with
        // speed 1.
        json += R"({"name":"O)" + std::to_string(i) + R"(","position":[)" + std::to_string(i % 40) + "," +
                std::to_string(i / 40) + R"(,0],"components":[{"type":"BenchSpinner","speed":)" + std::to_string(i % 7) +
                "}]}";
    }
    return json + "]}";
}

void BM_SceneLoad500Objects(benchmark::State& state) {
    const std::string json = SceneOf(500);
    auto& world = engine::World::Instance();
    for (auto _ : state) {
        world.LoadSceneFromText("Bench", json, engine::LoadSceneMode::Single);
        // Names count from O0, so O499 is the last of the 500 objects.
        benchmark::DoNotOptimize(world.Find("O499"));
    }
    world.Reset();
}
BENCHMARK(BM_SceneLoad500Objects)->Unit(benchmark::kMillisecond);

void BM_Frame500Updates(benchmark::State& state) {
    auto& world = engine::World::Instance();
    world.Reset();
    world.LoadSceneFromText("Bench", SceneOf(500), engine::LoadSceneMode::Single);
    for (int i = 0; i < 120; ++i) world.Step(1.f / 60.f);  // warm up
    // Read after the loading and the warm-up, so their allocations stay out of the per-frame
    // figure. The count is this thread's own.
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    world.Reset();
}
BENCHMARK(BM_Frame500Updates)->Unit(benchmark::kMicrosecond);

}  // namespace
