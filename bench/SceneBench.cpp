// Every scene on the build list, booted as the game boots and opened from the menu, headless:
// one iteration is one frame. Logic only, and drawn in software at 1920x1080 and 1280x720.
// Each drawn run also reports
//   median_ms, p95_ms   single frames after the scene has settled (120 warm-up frames); a
//                       scene that moves on by itself is opened again, and only its own
//                       frames count
//   floor_ms, x_floor   the bare renderer drawing the same boxes as one of those frames
//   first_ms            the scene's first visible frame (its load draws an unseen one)
//   hitch_x             the slowest of the 60 frames after the first, against median_ms
//                       (hitch_frame: which; rasterised_after_first: rasters made in them)
//   allocs/frame        heap allocations (malloc included) per steady frame, on the frame's
//                       thread; other_thread_allocs/frame: what other threads made meanwhile
// BM_SceneSwitches20 walks 20 scene switches at 1920x1080 drawn and reports the resident
// memory after the first round of scenes and after the last (no growth is the target), and
// what the sprite cache holds.
// "Boot" and "Managers" are skipped: they open the menu and carry the managers, and show
// nothing of their own.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Floor.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteCache.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kAfterFirst = 60, kWarmUp = 60, kMeasured = 120, kOpenings = 3;

struct Mode {
    const char* name;
    bool draw;
    int width, height;
};
const Mode kModes[] = {{"Logic", false, 1920, 1080}, {"Drawn1920x1080", true, 1920, 1080}, {"Drawn1280x720", true, 1280, 720}};

// One running game per mode, kept between scenes (a boot per scene would cost more than the scene).
class Session {
public:
    static std::unique_ptr<Session>& Current() {
        static std::unique_ptr<Session> current;
        return current;
    }
    static Session& For(const Mode& mode) {
        auto& current = Current();
        if (!current || current->mode_ != &mode) {
            current.reset();
            current = std::make_unique<Session>(mode);
        }
        return *current;
    }
    explicit Session(const Mode& mode) : mode_(&mode) {
        engine::EngineLog::EnableStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "gallery-scenebench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dir_;
        options.width = mode.width;
        options.height = mode.height;
        options.sizeGiven = true;
        // A headless run draws when it is to leave a picture; this one never writes it.
        if (mode.draw) options.screenshot = dir_ + "/unused.png";
        std::string error;
        ok_ = engine::App::StartServices(options, error) && engine::App::Boot();
        // Every frame is drawn, as a player would see it (a headless run otherwise draws only
        // what a screenshot shows).
        engine::World::Instance().drawEachStep = mode.draw;
        for (int i = 0; ok_ && i < 60 * 6 && engine::World::Instance().activeSceneName() != "Menu"; ++i)
            engine::App::Frame(kStep);
        ok_ = ok_ && engine::World::Instance().activeSceneName() == "Menu";
    }
    ~Session() {
        engine::App::StopServices();
        std::filesystem::remove_all(dir_);
        engine::EngineLog::EnableStderr(true);
    }
    bool ok() const { return ok_; }

private:
    const Mode* mode_;
    std::string dir_;
    bool ok_ = false;
};

double FrameMs() {
    SDL_Renderer* r = engine::App::platform() ? engine::App::platform()->renderer() : nullptr;
    const auto start = std::chrono::steady_clock::now();
    engine::App::Frame(kStep);
    if (r) SDL_RenderFlush(r);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RunScene(benchmark::State& state, const Mode& mode, const std::string& scene) {
    Session& session = Session::For(mode);
    if (!session.ok()) {
        state.SkipWithError("the game did not reach the menu");
        return;
    }
    // The scene opened kOpenings times, each with an empty sprite cache: a frame's time after
    // the first is its median over the openings, so a hitch the scene causes shows in every
    // one and a machine's passing stall doesn't.
    std::vector<std::vector<double>> after(kAfterFirst);
    double first = 0;
    long long rasterisedAfterFirst = 0;
    for (int opening = 0; opening < kOpenings; ++opening) {
        if (opening > 0) engine::SpriteCache::Instance().Clear();
        if (!engine::World::Instance().LoadSceneNow(scene)) {
            state.SkipWithError(("scene " + scene + " did not load").c_str());
            return;
        }
        const double firstNow = FrameMs();
        first = opening == 0 ? firstNow : std::min(first, firstNow);
        const long long rasterised = engine::SpriteCache::Instance().rasterisations();
        for (int i = 0; i < kAfterFirst; ++i) after[size_t(i)].push_back(FrameMs());
        rasterisedAfterFirst = std::max(rasterisedAfterFirst, engine::SpriteCache::Instance().rasterisations() - rasterised);
    }
    double worstAfter = 0;
    int worstFrame = 0;
    for (int i = 0; i < kAfterFirst; ++i)
        if (const double t = bench::StatsOf(after[size_t(i)]).median; t > worstAfter) worstAfter = t, worstFrame = i + 1;
    for (int i = 0; i < kWarmUp; ++i) FrameMs();

    // The steady frames are the scene's own: one that moves on by itself (a card that opens
    // the next scene) is opened again and settled, and the frame that switched away (it loaded
    // the next scene) is not counted. Allocations are counted on the frame's thread, and any
    // other thread's apart.
    auto& world = engine::World::Instance();
    auto ownFrame = [&](long long& allocations, long long& otherThreads) {
        for (;;) {
            if (world.activeSceneName() != scene) {
                if (!world.LoadSceneNow(scene)) return -1.0;
                for (int i = 0; i < kAfterFirst + kWarmUp; ++i) FrameMs();
                continue;
            }
            const long long mine = bench::Allocations(), all = bench::AllThreadAllocations();
            const double ms = FrameMs();
            if (world.activeSceneName() != scene) continue;
            allocations += bench::Allocations() - mine;
            otherThreads += (bench::AllThreadAllocations() - all) - (bench::Allocations() - mine);
            return ms;
        }
    };
    std::vector<double> times;
    times.reserve(kMeasured * 4);
    long long allocations = 0, otherThreads = 0;
    for (auto _ : state) {
        const double ms = ownFrame(allocations, otherThreads);
        if (ms < 0) {
            state.SkipWithError(("scene " + scene + " did not load again").c_str());
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
    }
    const bench::FrameStats stats = bench::StatsOf(times);
    state.counters["median_ms"] = stats.median;
    state.counters["p95_ms"] = stats.p95;
    state.counters["allocs/frame"] = double(allocations) / double(times.size());
    state.counters["other_thread_allocs/frame"] = double(otherThreads) / double(times.size());
    if (!mode.draw) return;
    state.counters["first_ms"] = first;
    state.counters["hitch_x"] = stats.median > 0 ? worstAfter / stats.median : 0;
    state.counters["hitch_frame"] = worstFrame;
    state.counters["rasterised_after_first"] = double(rasterisedAfterFirst);
    SDL_Renderer* r = engine::App::platform()->renderer();
    long long unused = 0, unusedOther = 0;
    if (ownFrame(unused, unusedOther) < 0) return;  // the floor draws what one of the scene's own frames drew
    const auto boxes = bench::RecordBoxes([] { engine::App::Frame(kStep); });
    bench::Floor floor(r);
    const double floorMs = floor.MedianMicros(boxes, 60) / 1000.0;
    state.counters["sprites"] = double(boxes.size());
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = floorMs > 0 ? stats.median / floorMs : 0;
}

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_SceneSwitches20(benchmark::State& state) {
    Session& session = Session::For(kModes[1]);
    if (!session.ok()) {
        state.SkipWithError("the game did not reach the menu");
        return;
    }
    const char* round[] = {"ChooseLevel", "1_4", "2_6", "4_11", "Menu"};
    double afterFirstRound = 0, last = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            if (!engine::World::Instance().LoadSceneNow(round[i % 5])) {
                state.SkipWithError("a scene did not load");
                return;
            }
            for (int f = 0; f < 30; ++f) engine::App::Frame(kStep);
            if (i == 4) afterFirstRound = ResidentMb();
        }
        last = ResidentMb();
    }
    state.counters["rss_round1_mb"] = afterFirstRound;
    state.counters["rss_end_mb"] = last;
    state.counters["growth_mb"] = last - afterFirstRound;
    state.counters["cache_mb"] = double(engine::SpriteCache::Instance().bytes()) / (1024.0 * 1024.0);
}

// The build list, read as the game reads it.
std::vector<std::string> Scenes() {
    auto& world = engine::World::Instance();
    if (world.buildList().empty()) world.LoadBuildList();
    std::vector<std::string> out;
    for (const auto& name : world.buildList())
        if (name != "Boot" && name != "Managers") out.push_back(name);
    return out;
}

}  // namespace

namespace bench {

void RegisterSceneBenchmarks() {
    const std::vector<std::string> scenes = Scenes();
    for (const Mode& mode : kModes)
        for (const std::string& scene : scenes)
            benchmark::RegisterBenchmark((std::string("BM_Scene") + mode.name + "/" + scene).c_str(),
                                         [&mode, scene](benchmark::State& s) { RunScene(s, mode, scene); })
                ->Iterations(kMeasured)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SceneSwitches20", BM_SceneSwitches20)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void EndSceneBenchmarks() { Session::Current().reset(); }

}  // namespace bench
