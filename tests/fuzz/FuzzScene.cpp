// The scene loader with the game's own components: the bytes are read as a scene file,
// built without running (as the data check does), then opened and run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/install/Install.h"
#include "game/Install.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::InstallEngine();
    Amberlane::InstallGame();
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = fuzz::DataDir();
    options.width = 64;
    options.height = 36;
    std::string error;
    if (!engine::App::StartServices(options, error)) {
        std::fprintf(stderr, "fuzz: services did not start: %s\n", error.c_str());
        std::abort();
    }
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::LoadProblem> problems;
    nlohmann::json doc;
    if (engine::SceneLoader::Parse("fuzz.json", text, doc, problems)) {
        engine::Scene scratch("fuzz", -1);
        std::vector<engine::GameObject*> roots;
        engine::SceneLoader::Build("fuzz.json", doc, scratch, nullptr, roots, problems);
    }
    auto& world = engine::World::Instance();
    if (world.LoadSceneFromText("fuzz", text, engine::LoadSceneMode::Single)) {
        for (int frame = 0; frame < 3; ++frame) world.Step(1.f / 60.f);
    }
    // Nothing of one input lives on into the next (or past the end of the run).
    world.LoadSceneFromText("empty", R"({"objects": []})", engine::LoadSceneMode::Single);
    world.Step(1.f / 60.f);
    fuzz::EndInput();
    return 0;
}
