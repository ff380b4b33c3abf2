// Boot to an interactive start screen, headless, as a player's first launch and a return.
//
// The game prescribes its own waits on the way: one settling second after the managers'
// scene, the half-second wait of every scene load and the two-second intro of the first
// visit. Those are game time, not work: the headless backend steps fixed 1/60 s frames as
// fast as the machine can, so the wall time measured here is only what the frames cost.
// That is the "time beyond the prescribed waits": nothing is subtracted, and the counters
// say how many frames (and how much game time) it took, and what one frame costs on average.
//
// "Interactive" means the menu is open and its intro has ended (StartSceneController is no
// longer IsStarting), so a tap on a painting would act.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/DataDir.h"
#include "game/controller/MainController.h"
#include "game/controller/StartSceneController.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr long long kMaxFrames = 60 * 30;  // a boot that never gets there fails the run

bool Interactive() {
    const auto* main = Amberlane::Controller::MainController::instance();
    const auto* start = Amberlane::Controller::StartSceneController::instance();
    // The intro has run (it marks the visit) and ended.
    return engine::World::Instance().activeSceneName() == "Menu" && main && main->HasEnteredMenuScene && start &&
           !start->IsStarting;
}

// One launch: services up, the boot scene, frames until the menu takes taps, services down.
long long Launch(const std::string& dataDir) {
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    std::string error;
    if (!engine::App::StartServices(options, error) || !engine::App::Boot()) return -1;
    long long frames = 0;
    while (!Interactive() && frames < kMaxFrames) {
        engine::App::Frame(kStep);
        ++frames;
    }
    engine::App::StopServices();
    return frames < kMaxFrames ? frames : -1;
}

std::string FreshDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gallery-bootbench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_BootToMenuFirstLaunch(benchmark::State& state) {
    engine::EngineLog::EnableStderr(false);
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = FreshDir();  // no preferences: the records are made
        state.ResumeTiming();
        frames = Launch(dir);
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (frames < 0) {
            state.SkipWithError("the menu never became interactive");
            break;
        }
    }
    state.counters["frames"] = double(frames);
    state.counters["game_s"] = double(frames) * kStep;
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate);
    engine::EngineLog::EnableStderr(true);
}
BENCHMARK(BM_BootToMenuFirstLaunch)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BootToMenuReturningPlayer(benchmark::State& state) {
    engine::EngineLog::EnableStderr(false);
    const std::string dir = FreshDir();
    long long frames = Launch(dir);  // the first launch makes the records; not timed
    for (auto _ : state) {
        frames = Launch(dir);
        if (frames < 0) {
            state.SkipWithError("the menu never became interactive");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    state.counters["frames"] = double(frames);
    state.counters["game_s"] = double(frames) * kStep;
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate);
    engine::EngineLog::EnableStderr(true);
}
BENCHMARK(BM_BootToMenuReturningPlayer)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
