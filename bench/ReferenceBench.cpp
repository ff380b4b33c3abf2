// The fixed workload we compare with other engines: 200 sprites of 32x32 pixels, 50 of them on
// looping move tweens, 20 breathing on looping scale clips (animators), 20 falling box bodies,
// and one 100-particle emitter. 120 warm-up frames, then 600 measured frames of 1/60 s; one
// benchmark iteration is one frame. Measured as logic only and with software drawing at
// 1280x720 through the headless platform; the drawn one also against the bare renderer
// drawing the same sprites (x_floor).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Floor.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/base/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderPass.h"
#include "engine/tween/Particles.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr int kSprites = 200, kTweened = 50, kAnimated = 20, kFalling = 20;
constexpr float kTop = 5.6f, kBottom = -5.6f;  // world units; falling boxes wrap from bottom to top

// A throwaway asset folder: one 32x32 bitmap and the breathing clip, so the workload doesn't
// depend on game content.
std::filesystem::path MakeAssets() {
    const auto root = std::filesystem::temp_directory_path() / "gallery-reference-bench";
    std::filesystem::create_directories(root / "art");
    std::filesystem::create_directories(root / "anim");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF2B2622u);
    const SDL_Rect inner{3, 3, 26, 26};
    SDL_FillRect(s, &inner, 0xFF4F8A8Bu);
    IMG_SavePNG(s, (root / "art/box32.png").string().c_str());
    SDL_FreeSurface(s);
    std::ofstream(root / "anim/Breathe.json") << R"({
  "states": [ { "name": "Breathe", "clip": "Breathe", "loop": true } ],
  "clips": { "Breathe": { "length": 1.0, "loop": true, "curves": [
    { "property": "scale.x", "keys": [ [0, 0.8], [0.5, 1.2], [1.0, 0.8] ] },
    { "property": "scale.y", "keys": [ [0, 0.8], [0.5, 1.2], [1.0, 0.8] ] } ] } } })";
    return root;
}

// At 720 pixels high and camera size 5.4 a world unit is 66.67 pixels: 32 pixels = 0.48 units.
// Sprites sit on a 20 x 10 grid; the first 50 shuttle, the next 20 breathe, the next 20 fall.
std::string SceneText() {
    std::string json = R"({"objects":[{"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera"}]})";
    for (int i = 0; i < kSprites; ++i) {
        const float x = -9.0f + float(i % 20) * 0.95f, y = -4.5f + float(i / 20) * 0.95f;
        std::string components =
            R"({"type":"SpriteRenderer","sprite":"art/box32.png","pixelsPerUnit":66.6667,"sortingOrder":)" +
            std::to_string(i % 5) + "}";
        if (i < kTweened) {
            components += R"(,{"type":"TweenAnimation","animationType":"Move","endValue":[0.8,0.4,0],"isRelative":true,)"
                          R"("duration":)" + std::to_string(1.f + 0.01f * float(i)) +
                          R"(,"ease":"InOutSine","loops":-1,"loopType":"Yoyo"})";
        } else if (i < kTweened + kAnimated) {
            components += R"(,{"type":"Animator","controller":"anim/Breathe.json","speed":)" +
                          std::to_string(0.8f + 0.02f * float(i - kTweened)) + "}";
        } else if (i < kTweened + kAnimated + kFalling) {
            components += R"(,{"type":"BoxCollider2D","size":[0.48,0.48]},{"type":"Rigidbody2D"})";
        }
        json += R"(,{"name":"S)" + std::to_string(i) + R"(","position":[)" + std::to_string(x) + "," +
                std::to_string(y) + R"(,0],"components":[)" + components + "]}";
    }
    json += R"(,{"name":"Smoke","position":[0,-3,0],"components":[{"type":"ParticleSystem","maxParticles":100,)"
            R"("rateOverTime":100,"startLifetime":[0.9,1.1],"startSpeed":[1,2],"gravity":[0,-1],)"
            R"("sizeOverLifetime":[1,0.2],"colorOverLifetimeEnd":[1,1,1,0]}]})";
    return json + "]}";
}

// The boxes fall for ever: one that leaves the bottom comes back in at the top, at rest.
class Rain {
public:
    void Collect() {
        bodies_.clear();
        for (int i = kTweened + kAnimated; i < kTweened + kAnimated + kFalling; ++i) {
            std::string name = "S";
            name += std::to_string(i);
            if (auto* o = engine::World::Instance().Find(name)) bodies_.push_back(o->GetComponent<engine::Rigidbody2D>());
        }
    }
    void Wrap() {
        for (engine::Rigidbody2D* rb : bodies_) {
            const engine::Vec3 p = rb->transform().position();
            if (p.y >= kBottom) continue;
            rb->transform().SetPosition({p.x, kTop, p.z});
            rb->velocity = {};
        }
    }
    size_t size() const { return bodies_.size(); }

private:
    std::vector<engine::Rigidbody2D*> bodies_;
};

class Workload {
public:
    explicit Workload(bool draw) : draw_(draw) {
        previousRoot_ = engine::AssetRoot();
        root_ = MakeAssets();
        engine::SetAssetRoot(root_.string());
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::PlatformConfig config;
        config.width = 1280;
        config.height = 720;
        config.draw = draw;
        platform_.Init(config);
        engine::Random::Seed(1);
        auto& world = engine::World::Instance();
        world.Reset();
        loaded_ = world.LoadSceneFromText("Reference", SceneText(), engine::LoadSceneMode::Single);
        rain_.Collect();
    }
    ~Workload() {
        engine::World::Instance().Reset();
        if (platform_.renderer()) engine::ReleaseRenderer(platform_.renderer());
        platform_.Shutdown();
        engine::SetAssetRoot(previousRoot_);
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    bool ready() const { return loaded_ && rain_.size() == size_t(kFalling) && (!draw_ || platform_.renderer()); }

    void Frame() {
        rain_.Wrap();
        engine::World::Instance().Step(kFrame);
        if (draw_) {
            engine::DrawFrame(platform_.renderer());
            SDL_RenderFlush(platform_.renderer());
        }
    }
    SDL_Renderer* renderer() const { return platform_.renderer(); }

private:
    bool draw_;
    engine::HeadlessPlatform platform_;
    std::filesystem::path root_;
    std::string previousRoot_;
    bool loaded_ = false;
    Rain rain_;
};

void RunReference(benchmark::State& state, bool draw) {
    Workload workload(draw);
    if (!workload.ready()) {
        state.SkipWithError("the reference scene or the renderer could not be made (see the log)");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) workload.Frame();
    const long long before = bench::Allocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        workload.Frame();
        ++frames;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames > 0 ? frames : 1);
    if (draw) {
        // The bare renderer drawing the same sprites and particles, in the same run.
        const auto boxes = bench::RecordBoxes([&] { workload.Frame(); });
        const double floorUs = bench::Floor(workload.renderer()).MedianMicros(boxes, 300);
        state.counters["floor_us"] = floorUs;
        state.counters["x_floor"] = floorUs > 0 ? us / double(frames > 0 ? frames : 1) / floorUs : 0;
    }
    if (auto* p = engine::World::Instance().FindObjectOfType<engine::ParticleSystem>())
        state.counters["particles"] = p->particleCount();
    state.counters["bodies"] = engine::Physics2D::BodyCount();
}

void BM_ReferenceWorkload(benchmark::State& state) { RunReference(state, false); }
BENCHMARK(BM_ReferenceWorkload)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_ReferenceWorkloadDrawn1280x720(benchmark::State& state) { RunReference(state, true); }
BENCHMARK(BM_ReferenceWorkloadDrawn1280x720)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
