#pragma once
// Booting the game to an interactive start screen, for the benchmarks that start there.
// "Interactive" means the menu is open and its intro has ended (StartSceneController is no
// longer IsStarting), so a tap on a painting would act.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "game/controller/MainController.h"
#include "game/controller/StartSceneController.h"

namespace bench {

constexpr float kStep = 1.f / 60.f;
constexpr long long kMaxBootFrames = 60 * 30;  // a boot that never gets there fails the run

inline bool MenuInteractive() {
    const auto* main = Amberlane::Controller::MainController::instance();
    const auto* start = Amberlane::Controller::StartSceneController::instance();
    // The intro has run (it marks the visit) and ended.
    return engine::World::Instance().activeSceneName() == "Menu" && main && main->HasEnteredMenuScene && start &&
           !start->IsStarting;
}

inline std::string FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gallery-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Services up, the boot scene, frames until the menu takes taps: fixed steps, or the
// platform's own paced frames in a window. The frames it took, -1 when the services would
// not start or the menu never came; the services stay up either way (App::StopServices).
// `started` (when given) gets the wall seconds the services and the boot scene took before the
// first frame.
inline long long BootToMenu(const engine::AppOptions& options, double* started = nullptr) {
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    if (!engine::App::StartServices(options, error) || !engine::App::Boot()) return -1;
    if (started) *started = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Platform* platform = engine::App::platform();
    long long frames = 0;
    while (!MenuInteractive() && frames < kMaxBootFrames) {
        engine::App::Frame(options.headless ? kStep : platform->NextFrameDelta());
        ++frames;
    }
    return frames < kMaxBootFrames ? frames : -1;
}

}  // namespace bench
