// The logic's own costs, each against a reference measured in the same run, interleaved
// round by round so the machine's load moves both alike:
// - a component lookup by type, against the dynamic_cast per component it replaced;
// - an idle frame of the start screen (pointer still), against frames whose pointer moves a
//   pixel each, which pick the world under it as every frame once did;
// - a key load through SaveManager, against one bare read and parse of the save file (and,
//   for the record, the three reads a load used to make).
// "ratio" is ours over the reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "MenuBoot.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controller/SaveManager.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, const char* unit, double scale, double ours, double reference, double per) {
    state.counters[std::string(unit)] = ours * scale / per;
    state.counters[std::string("ref_") + unit] = reference * scale / per;
    state.counters["ratio"] = ours / reference;
}

// The lookup as it was: a dynamic_cast per live component.
template <class T>
T* CastLookup(const engine::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// A button as the interface has them, asked what the interface walk asks of every element.
void BM_ComponentLookupOnAButton(benchmark::State& state) {
    auto& world = engine::World::Instance();
    world.Reset();
    engine::GameObject* button = world.CreateObject("Button");
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    constexpr int kLookups = 10000;
    auto ours = [&] {
        for (int i = 0; i < kLookups; ++i) {
            benchmark::DoNotOptimize(button->GetComponent<engine::RectTransform>());
            benchmark::DoNotOptimize(button->GetComponent<engine::CanvasGroup>());  // absent: the whole list
            benchmark::DoNotOptimize(button->GetComponent<engine::Graphic>());      // a base class
            benchmark::DoNotOptimize(button->GetComponent<engine::IPointerClickHandler>());  // an interface
        }
    };
    auto reference = [&] {
        for (int i = 0; i < kLookups; ++i) {
            benchmark::DoNotOptimize(CastLookup<engine::RectTransform>(*button));
            benchmark::DoNotOptimize(CastLookup<engine::CanvasGroup>(*button));
            benchmark::DoNotOptimize(CastLookup<engine::Graphic>(*button));
            benchmark::DoNotOptimize(CastLookup<engine::IPointerClickHandler>(*button));
        }
    };
    double a = 0, b = 0;
    for (auto _ : state) {
        a += Seconds(ours);
        b += Seconds(reference);
    }
    Report(state, "ns_per_lookup", 1e9, a, b, double(state.iterations()) * kLookups * 4);
    world.Reset();
}
BENCHMARK(BM_ComponentLookupOnAButton)->Unit(benchmark::kMillisecond);

// The game booted headless to its start screen in a fresh data folder, for one benchmark.
struct MenuSession {
    std::string dir = bench::FreshDataDir();
    bool ready = false;
    MenuSession() {
        engine::EngineLog::EnableStderr(false);
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dir;
        ready = bench::BootToMenu(options) >= 0;
    }
    ~MenuSession() {
        engine::App::StopServices();
        std::filesystem::remove_all(dir);
        engine::EngineLog::EnableStderr(true);
    }
};

// The start screen after a first launch, mouse over the middle of the screen.
void BM_MenuFrameWithAStillPointer(benchmark::State& state) {
    const MenuSession menu;
    if (!menu.ready) {
        state.SkipWithError("the menu never became interactive");
        return;
    }
    const engine::Vec2 middle{float(engine::Screen::width) / 2, float(engine::Screen::height) / 2};
    auto moveTo = [](engine::Vec2 at) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::MouseMove;
        e.position = at;
        engine::Input::Push(e);
    };
    moveTo(middle);
    for (int i = 0; i < 60; ++i) engine::App::Frame(bench::kStep);
    constexpr int kFrames = 100;
    double still = 0, moving = 0;
    for (auto _ : state) {
        still += Seconds([&] {
            for (int i = 0; i < kFrames; ++i) engine::App::Frame(bench::kStep);
        });
        moving += Seconds([&] {
            for (int i = 0; i < kFrames; ++i) {
                moveTo({middle.x + float(i % 2), middle.y});
                engine::App::Frame(bench::kStep);
            }
        });
        moveTo(middle);
        engine::App::Frame(bench::kStep);
    }
    Report(state, "us_per_frame", 1e6, still, moving, double(state.iterations()) * kFrames);
}
BENCHMARK(BM_MenuFrameWithAStillPointer)->Unit(benchmark::kMillisecond);

// A save file as a first launch leaves it (twenty achievement keys and a few more).
void BM_SaveKeyLoad(benchmark::State& state) {
    using Amberlane::Controller::SaveManager;
    const MenuSession menu;
    if (!menu.ready) {
        state.SkipWithError("the menu never became interactive");
        return;
    }
    const engine::SaveSettings settings = SaveManager::DefaultSettings();
    const std::string key = "Achievement_IsComplete_Origin";
    constexpr int kLoads = 200;
    double ours = 0, bare = 0, before = 0;
    for (auto _ : state) {
        ours += Seconds([&] {
            for (int i = 0; i < kLoads; ++i) benchmark::DoNotOptimize(SaveManager::Load(key, true));
        });
        bare += Seconds([&] {
            for (int i = 0; i < kLoads; ++i) {
                engine::StoredValue value;
                benchmark::DoNotOptimize(engine::SaveFile::LoadValue(settings, key, value));
            }
        });
        // The calls a load made before: lost beside the backup?, has the key?, then the value.
        before += Seconds([&] {
            for (int i = 0; i < kLoads; ++i) {
                bool exists = false, value = true;
                benchmark::DoNotOptimize(engine::SaveFile::LostBesideBackup(settings));
                benchmark::DoNotOptimize(engine::SaveFile::HasKey(settings, key, exists));
                benchmark::DoNotOptimize(engine::SaveFile::Load(settings, key, value));
            }
        });
    }
    const double loads = double(state.iterations()) * kLoads;
    Report(state, "us_per_load", 1e6, ours, bare, loads);
    state.counters["three_calls_us_per_load"] = before * 1e6 / loads;
}
BENCHMARK(BM_SaveKeyLoad)->Unit(benchmark::kMillisecond);

}  // namespace
