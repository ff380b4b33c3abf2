// Drawing cost: 200 sprites of 32x32 pixels in software at 1280x720, one frame per iteration;
// upright (argument 0) and turned (argument 1). x_floor: against the bare renderer drawing
// the same boxes upright in the same run.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "Floor.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/base/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"

namespace {

// A throwaway asset folder with one 32x32 bitmap, so the workload doesn't depend on game art.
std::filesystem::path MakeArt() {
    const auto root = std::filesystem::temp_directory_path() / "gallery-render-bench";
    std::filesystem::create_directories(root / "art");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF2B2622u);
    const SDL_Rect inner{3, 3, 26, 26};
    SDL_FillRect(s, &inner, 0xFFB8574Au);
    IMG_SavePNG(s, (root / "art/box32.png").string().c_str());
    SDL_FreeSurface(s);
    return root;
}

// At 720 pixels high and camera size 5.4 a world unit is 66.67 pixels: 32 pixels = 0.48 units.
std::string SceneOf(int sprites, bool turned) {
    std::string json = R"({"objects":[{"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera"}]})";
    for (int i = 0; i < sprites; ++i) {
        const float x = -9.0f + float(i % 20) * 0.9f, y = -4.5f + float(i / 20) * 0.9f;
        json += R"(,{"name":"S)" + std::to_string(i) + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) +
                R"(,0],"rotation":)" + std::to_string(turned ? (i * 37) % 360 : 0) +
                R"(,"components":[{"type":"SpriteRenderer","sprite":"art/box32.png","pixelsPerUnit":66.6667,"sortingOrder":)" +
                std::to_string(i % 5) + "}]}";
    }
    return json + "]}";
}

void BM_Draw200Sprites1280x720Software(benchmark::State& state) {
    const std::string previousRoot = engine::AssetRoot();
    const auto root = MakeArt();
    engine::SetAssetRoot(root.string());
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::PlatformConfig config;
    config.width = 1280;
    config.height = 720;
    engine::HeadlessPlatform platform;
    platform.Init(config);
    auto& world = engine::World::Instance();
    world.Reset();
    world.LoadSceneFromText("Bench", SceneOf(200, state.range(0) != 0), engine::LoadSceneMode::Single);
    for (int i = 0; i < 120; ++i) engine::DrawFrame(platform.renderer());  // warm up: rasters, textures
    const long long before = bench::Allocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::DrawFrame(platform.renderer());
        SDL_RenderFlush(platform.renderer());
        ++frames;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    // The bare renderer drawing the same boxes, in the same run.
    const auto boxes = bench::RecordBoxes([&] { engine::DrawFrame(platform.renderer()); });
    const double floorUs = bench::Floor(platform.renderer()).MedianMicros(boxes, 300);
    state.counters["floor_us"] = floorUs;
    state.counters["x_floor"] = floorUs > 0 ? us / double(frames) / floorUs : 0;
    world.Reset();
    engine::ReleaseRenderer(platform.renderer());
    platform.Shutdown();
    engine::SetAssetRoot(previousRoot);
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_Draw200Sprites1280x720Software)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
