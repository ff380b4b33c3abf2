// Boot to an interactive start screen, headless, as a player's first launch and a return.
//
// The game prescribes its own waits on the way: one settling second after the managers'
// scene, the half-second wait of every scene load and the two-second intro of the first
// visit. Those are game time, not work: the headless backend steps fixed 1/60 s frames as
// fast as the machine can, so the wall time measured here is only what the frames cost.
// That is the "time beyond the prescribed waits": nothing is subtracted, and the counters
// say how many frames (and how much game time) it took, and what one frame costs on average.
//
// In a window the frames are paced in real time, so the waits are wall time too: there the
// measure is the wall time to an interactive menu against those waits, taken as the game time
// a headless first launch needs to get there, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "MenuBoot.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace {

using bench::kStep;

// One launch: services up, the boot scene, frames until the menu takes taps, services down.
// `started`: the wall seconds before the first frame; `gameTime`: the game's clock at the end;
// `wall`: the wall seconds to the interactive menu (shutting down is not part of the boot).
long long Launch(const std::string& dataDir, bool headless = true, double* started = nullptr,
                 double* gameTime = nullptr, double* wall = nullptr) {
    engine::AppOptions options;
    options.headless = headless;
    options.dataDir = dataDir;
    const auto start = std::chrono::steady_clock::now();
    const long long frames = bench::BootToMenu(options, started);
    if (wall) *wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (gameTime) *gameTime = engine::Time::time;
    engine::App::StopServices();
    return frames;
}

std::string FreshDir() { return bench::FreshDataDir(); }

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

// A first launch in a window (on the display there is; skipped without one): wall time from
// starting the services to a menu that takes taps, against the game time the same boot
// needs headless, which is its prescribed waits and nothing else.
void BM_BootToMenuInAWindow(benchmark::State& state) {
    engine::EngineLog::EnableStderr(false);
    const std::string probe = FreshDir();
    const long long waitFrames = Launch(probe);
    std::filesystem::remove_all(probe);
    double wall = 0, frames = 0, started = 0, game = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = FreshDir();
        state.ResumeTiming();
        double startedNow = 0, gameNow = 0, wallNow = 0;
        const long long windowFrames = Launch(dir, false, &startedNow, &gameNow, &wallNow);
        wall += wallNow;
        frames += double(windowFrames);
        started += startedNow;
        game += gameNow;
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (waitFrames < 0 || windowFrames < 0) {
            state.SkipWithError("no window, or the menu never became interactive");
            break;
        }
    }
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double waits = double(waitFrames) * kStep;
    state.counters["waits_s"] = waits;
    state.counters["wall_s"] = wall / runs;
    state.counters["ratio"] = wall / runs / waits;
    state.counters["frames"] = frames / runs;
    // Where the wall time beyond the waits goes: before the first frame, and frames longer
    // than the longest step the clock takes (game time that fell behind).
    state.counters["start_s"] = started / runs;
    state.counters["behind_s"] = (wall - started - game) / runs;
    engine::EngineLog::EnableStderr(true);
}
BENCHMARK(BM_BootToMenuInAWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
