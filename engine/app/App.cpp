#include "engine/app/App.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Preferences.h"

#ifndef GALLERY_VERSION
#define GALLERY_VERSION "1.0.0"
#endif

namespace engine {

namespace {

struct AppState {
    AppOptions options;
    std::unique_ptr<Platform> platform;
    FrameDriverFactory scriptFactory;
    App::ScreenshotWriter screenshotWriter;
    bool quit = false;
    int status = 0;
    int targetFps = 60;
    bool servicesUp = false;
};

AppState& S() {
    static AppState state;
    return state;
}

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

}  // namespace

std::string HelpText() {
    return
        "usage: gallery [options]\n"
        "  --headless          run without a window (fixed 1/60 s frames, no sound)\n"
        "  --data-dir DIR      keep preferences, the save file and logs in DIR\n"
        "                      (default: the user's data folder; also GALLERY_DATA_DIR)\n"
        "  --seconds S         quit after S seconds of game time\n"
        "  --frames N          quit after N frames\n"
        "  --scene NAME        boot as usual, then open NAME instead of the first scene\n"
        "  --seed N            seed the random numbers\n"
        "  --size WxH          screen size in pixels (default 1920x1080; window default 1280x720)\n"
        "  --script FILE       drive the game with an input script (see tools/scripts)\n"
        "  --screenshot FILE   write the last frame as a PNG when the game exits\n"
        "  --check             load every scene of the build list, resolve every reference,\n"
        "                      print each problem, exit non-zero if there is one\n"
        "  --help              this text\n";
}

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--check") o.check = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") { auto v = value("a folder"); if (!v) return false; o.dataDir = v; }
        else if (a == "--scene") { auto v = value("a scene name"); if (!v) return false; o.startScene = v; }
        else if (a == "--script") { auto v = value("a file"); if (!v) return false; o.script = v; }
        else if (a == "--screenshot") { auto v = value("a file"); if (!v) return false; o.screenshot = v; }
        else if (a == "--seconds") {
            auto v = value("a number of seconds");
            if (!v || !ParseNumber(v, o.seconds) || o.seconds < 0) { error = "--seconds needs a number of seconds"; return false; }
        } else if (a == "--frames") {
            double n = 0;
            auto v = value("a number of frames");
            if (!v || !ParseNumber(v, n) || n < 0) { error = "--frames needs a number of frames"; return false; }
            o.frames = (long long)n;
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return false;
            unsigned long long n = 0;
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
            if (ec != std::errc() || *p != '\0') { error = "--seed needs a whole number"; return false; }
            o.seed = uint32_t(n);
            o.hasSeed = true;
        } else if (a == "--size") {
            auto v = value("WxH");
            if (!v) return false;
            int w = 0, h = 0;
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WxH, e.g. 1280x720";
                return false;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else {
            error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    return true;
}

const AppOptions& App::Options() { return S().options; }
AppOptions& App::MutableOptions() { return S().options; }
void App::Quit(int status) {
    S().quit = true;
    if (status != 0 && S().status == 0) S().status = status;
}
bool App::quitRequested() { return S().quit; }
int App::exitStatus() { return S().status; }
void App::SetTargetFrameRate(int fps) {
    S().targetFps = fps;
    if (S().platform) S().platform->SetTargetFrameRate(fps);
}
int App::targetFrameRate() { return S().targetFps; }
std::string App::Version() { return GALLERY_VERSION; }
Platform* App::platform() { return S().platform.get(); }
void App::RegisterScriptDriver(FrameDriverFactory factory) { S().scriptFactory = std::move(factory); }
void App::RegisterScreenshotWriter(ScreenshotWriter writer) { S().screenshotWriter = std::move(writer); }

bool App::SaveScreenshot(const std::string& path) {
    SDL_Renderer* r = S().platform ? S().platform->renderer() : nullptr;
    if (!r || !S().screenshotWriter) {
        LogError("[App] Can't write a screenshot: nothing is drawn in this build");
        return false;
    }
    return S().screenshotWriter(r, path);
}

void App::Redraw() {
    if (S().platform) S().platform->BeginFrame();
    World::Instance().RenderOnly();
}

bool App::StartServices(const AppOptions& options, std::string& error) {
    auto& s = S();
    s.options = options;
    s.quit = false;
    s.status = 0;
    if (!options.dataDir.empty()) SetDataDirectoryOverride(options.dataDir);
    const std::string dir = DataDirectory();
    EngineLog::OpenFile(DataPath("gallery.log"));
    StorageResult prefs = Preferences::Instance().Open(DataPath("prefs.json"));
    if (!prefs.ok() && prefs.status != StorageStatus::FormatError)
        LogWarning(std::string("[App] Preferences could not be read (") + StorageStatusName(prefs.status) + "): " +
                   prefs.detail);
    if (options.hasSeed) Random::Seed(options.seed);
    Screen::width = options.width;
    Screen::height = options.height;
    World::Instance().LoadBuildList();

    PlatformConfig config;
    config.width = options.width;
    config.height = options.height;
    config.sizeGiven = options.sizeGiven;
    config.draw = !options.headless || !options.screenshot.empty() || !options.script.empty();
    s.platform = CreatePlatform(!options.headless);
    if (!s.platform->Init(config)) {
        error = "the window could not be opened";
        s.platform.reset();
        return false;
    }
    s.platform->SetTargetFrameRate(s.targetFps);
    for (auto* service : Services()) service->Start(s.platform->headless());
    s.servicesUp = true;
    return true;
}

void App::StopServices() {
    auto& s = S();
    if (!s.servicesUp) return;
    World::Instance().Reset();
    Preferences::Instance().Flush();
    for (auto it = Services().rbegin(); it != Services().rend(); ++it) (*it)->Stop();
    if (s.platform) s.platform->Shutdown();
    s.platform.reset();
    EngineLog::CloseFile();
    s.servicesUp = false;
}

bool App::Boot() {
    auto& world = World::Instance();
    if (world.buildList().empty()) {
        LogError("[App] The build list is empty; nothing to open");
        return false;
    }
    return world.LoadSceneNow(world.buildList().front());
}

void App::Frame(float dt) {
    auto& s = S();
    if (s.platform) {
        if (!s.platform->PollEvents()) Quit(0);
        s.platform->BeginFrame();
    }
    World::Instance().Step(dt);
    for (auto* service : Services()) service->Update(Time::unscaledDeltaTime);
    if (s.platform) s.platform->Present();
    if (World::Instance().quitRequested) Quit(0);
}

int App::CheckScenes() {
    auto& world = World::Instance();
    int problems = 0;
    for (const auto& name : world.buildList()) {
        const std::string label = "scenes/" + name + ".json";
        std::vector<LoadProblem> list;
        nlohmann::json doc;
        if (!world.SceneExists(name)) {
            list.push_back({label, "", "", "the build list names a scene file that does not exist"});
        } else if (SceneLoader::ParseFile(label, SceneLoader::ScenePath(name), doc, list)) {
            Scene scratch(name, world.BuildIndexOf(name));
            std::vector<GameObject*> roots;
            SceneLoader::Build(label, doc, scratch, nullptr, roots, list);
        }
        for (auto& p : list) std::printf("%s\n", p.Line().c_str());
        problems += int(list.size());
    }
    std::printf(problems ? "%d problem(s)\n" : "every scene is sound\n", problems);
    return problems;
}

int App::Main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", HelpText().c_str());
        return 0;
    }
    if (options.check) {
        options.headless = true;
        if (!StartServices(options, error)) {
            std::fprintf(stderr, "gallery: %s\n", error.c_str());
            return 1;
        }
        const int problems = CheckScenes();
        StopServices();
        return problems ? 1 : 0;
    }

    std::unique_ptr<FrameDriver> driver;
    if (!options.script.empty()) {
        options.headless = true;
        if (!S().scriptFactory) {
            std::fprintf(stderr, "gallery: scripts are not available in this build\n");
            return 2;
        }
    }
    if (!StartServices(options, error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 1;
    }
    if (!options.script.empty()) {
        driver = S().scriptFactory(options, error);
        if (!driver) {
            std::fprintf(stderr, "gallery: %s\n", error.c_str());
            StopServices();
            return 2;
        }
        driver->BeforeBoot();
    }
    if (!Boot()) {
        std::fprintf(stderr, "gallery: the first scene could not be opened (see the log)\n");
        StopServices();
        return 1;
    }
    auto& s = S();
    while (!s.quit) {
        if (driver) driver->BeforeFrame();
        Frame(s.platform->NextFrameDelta());
        if (driver) {
            driver->AfterFrame();
            if (driver->Finished()) {
                if (driver->ExitStatus() != 0) Quit(driver->ExitStatus());
                else Quit(0);
            }
        }
        if (options.seconds >= 0 && Time::time >= options.seconds) Quit(0);
        if (options.frames >= 0 && Time::frameCount >= options.frames) Quit(0);
    }
    int status = s.status;
    if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot) && status == 0) status = 1;
    StopServices();
    return status;
}

}  // namespace engine
