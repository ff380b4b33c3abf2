// The gallery walk of chapter 2 (17 paintings, a pool of 5): after the gallery has been set
// up, a player drags and flicks from the first painting to the last and back again. Reports
// microseconds per frame (headless, without drawing) and heap allocations per frame over the
// walk; the walk must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "engine/app/App.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/controller/MainController.h"
#include "game/level/LevelItemController.h"

namespace {

constexpr float kStep = 1.f / 60.f;

// Plays nothing and keeps no record: the headless recorder logs every call (that is its
// job in tests), which is not the game's work per frame.
class QuietBackend final : public engine::AudioBackend {
public:
    const char* Name() const override { return "quiet"; }
    bool Open() override { return true; }
    void Close() override {}
    bool StartVoice(engine::VoiceId, const engine::AudioItem&, float, float, bool) override { return true; }
    void SetVoiceVolume(engine::VoiceId, float) override {}
    void PauseVoice(engine::VoiceId) override {}
    void ResumeVoice(engine::VoiceId) override {}
    void StopVoice(engine::VoiceId) override {}
    bool IsVoiceActive(engine::VoiceId) const override { return false; }  // every sound is over at once
};

std::string FreshDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gallery-walkbench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void Push(engine::InputEvent::Kind kind, engine::Vec2 at) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = at;
    engine::Input::Push(e);
}

// One flick: pressed between two paintings, 90 px in `direction`, released, then the snap.
int Flick(float direction) {
    const engine::Vec2 from{1360, 640};
    int frames = 0;
    Push(engine::InputEvent::Kind::MouseMove, from);
    Push(engine::InputEvent::Kind::MouseDown, from);
    engine::App::Frame(kStep), ++frames;
    for (int i = 1; i <= 4; ++i) {
        Push(engine::InputEvent::Kind::MouseMove, {from.x + direction * 22.5f * float(i), from.y});
        engine::App::Frame(kStep), ++frames;
    }
    Push(engine::InputEvent::Kind::MouseUp, {from.x + direction * 90, from.y});
    engine::App::Frame(kStep), ++frames;
    for (int i = 0; i < 40; ++i) engine::App::Frame(kStep), ++frames;
    return frames;
}

void BM_GalleryWalkChapterTwo(benchmark::State& state) {
    engine::EngineLog::EnableStderr(false);
    const std::string dir = FreshDir();
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    std::string error;
    if (!engine::App::StartServices(options, error) || !engine::App::Boot()) {
        state.SkipWithError(("no game: " + error).c_str());
        return;
    }
    engine::Audio::Open(engine::AudioBank::Load(engine::AssetPath("audio")), std::make_unique<QuietBackend>());
    for (int i = 0; i < 60 * 4 && engine::World::Instance().activeSceneName() != "Menu"; ++i) engine::App::Frame(kStep);
    auto* main = Amberlane::Controller::MainController::instance();
    if (!main) {
        state.SkipWithError("no main controller");
        return;
    }
    main->CurrentChapter = 2;
    if (!engine::World::Instance().LoadSceneNow("ChooseLevel")) {
        state.SkipWithError("no gallery");
        return;
    }
    // Set-up: the strip builds on its first frame; the overlay opens in the next half second.
    for (int i = 0; i < 60; ++i) engine::App::Frame(kStep);
    Flick(-1);  // the first release only snaps

    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        for (int k = 0; k < 16; ++k) frames += Flick(-1);  // out to painting 32
        for (int k = 0; k < 16; ++k) frames += Flick(+1);  // and back to painting 16
        allocations += bench::Allocations() - before;
    }
    auto* strip = engine::World::Instance().FindObjectOfType<Amberlane::Controller::LevelItemController>();
    state.counters["frames"] = double(frames);
    state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0;
    state.counters["paintings_made"] = strip ? double(strip->createdItemCount()) : -1;
    state.counters["us/frame"] = benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
    if (strip && strip->currentDisplayId != 16) state.SkipWithError("the walk did not come back to painting 16");
    engine::App::StopServices();
    std::filesystem::remove_all(dir);
    engine::EngineLog::EnableStderr(true);
}
BENCHMARK(BM_GalleryWalkChapterTwo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
