/*
 * Takes the gallery program from its command line to its exit status. Main parses the flags,
 * answers help, scene listing and checks early, then starts the services, boots the first scene
 * and repeats Frame until the quit flag is set. The static App methods share one AppState, so Quit
 * only marks the end of the run and the loop acts on it after the current frame. A script or
 * recorder driver hooks in around these stages, and its factory must be registered before Main
 * asks for it. StopServices undoes StartServices, and screenshots have to come before it because
 * they need the platform.
 */
#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/base/DataCheck.h"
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

// StartServices resets the options, quit and status, but leaves the factories, the screenshot
// writer and targetFps alone, so whatever was registered before a run survives it.
struct AppState {
    AppOptions options;
    std::unique_ptr<Platform> platform;
    FrameDriverFactory scriptFactory;
    RecorderFactory recorderFactory;
    App::ScreenshotWriter screenshotWriter;
    bool quit = false;
    int status = 0;
    int targetFps = 60;
    bool servicesUp = false;
    bool scratchDataDir = false;  // the data folder is a script run's own, removed afterwards
};

// The state is built on the first call, so a Register call made from another file's static
// initialiser finds it ready whatever the initialisation order.
AppState& S() {
    static AppState state;
    return state;
}

// Whole text must be the number; no sign, no trailing letters, no overflow.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    // from_chars accepts a minus for signed types, so without this test "--frames -1" would parse
    // and then mean no limit in Main's loop.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // "12x" stops at the x, short of the end, and a number too big for T sets ec; both are
    // refused.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const char* text, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would make a good
    // number look bad. "1e999" is caught by errno, while "inf" and "nan" parse without an error
    // and are caught by isfinite.
    errno = 0;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && std::isfinite(out) && out >= 0;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. w and h may already be changed when this returns false.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseWhole(text.substr(0, x), w) && ParseWhole(text.substr(x + 1), h) && w >= 16 && h >= 16 &&
           w <= 8192 && h <= 8192;
}

// A data folder (given by `by`: --data-dir or GALLERY_DATA_DIR) that is a file, or can't be
// made, is a mistake in the command: said once here rather than by every write that would
// fail later.
bool UsableDataDir(const std::string& dir, const char* by, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        error = std::string(by) + " names a file, not a folder: \"" + dir + "\"";
        return false;
    }
    // create_directories also returns false when there was nothing to make, so only a false
    // together with an error is a failure. A missing folder is created here, before the rest of
    // the command has been looked at.
    if (!std::filesystem::exists(status) && !std::filesystem::create_directories(dir, ec) && ec) {
        error = std::string(by) + " names a folder that can't be made: \"" + dir + "\" (" + ec.message() + ")";
        return false;
    }
    return true;
}

// SDL_image's SVG rasteriser strokes a dash pattern from memory it never set: stray lines at
// the dash joins, different from build to build. The art draws its dashes out one by one.
bool UsesDashArray(const std::string& svg) {
    constexpr std::string_view kProperty = "stroke-dasharray";
    for (size_t at = svg.find(kProperty); at != std::string::npos; at = svg.find(kProperty, at + 1)) {
        size_t next = at + kProperty.size();
        while (next < svg.size() && std::isspace(static_cast<unsigned char>(svg[next]))) ++next;
        // Only the name followed by = (an attribute) or : (a style rule), with optional space
        // between, counts; a bare mention in text does not.
        if (next < svg.size() && (svg[next] == '=' || svg[next] == ':')) return true;
    }
    return false;
}

// Each SVG under art/ that asks for a dashed stroke is one problem of `--check`.
bool CheckNoDashedArt() {
    namespace fs = std::filesystem;
    const fs::path root = AssetRoot();
    std::vector<std::string> dashed;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing: with no art folder
    // the loop never runs and no problem is reported.
    for (fs::recursive_directory_iterator it(root / "art", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".svg" || !it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (UsesDashArray(text)) dashed.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report the same from one machine to
    // another.
    std::sort(dashed.begin(), dashed.end());
    for (const auto& file : dashed) {
        LogError("[Art] " + file +
                 ": uses stroke-dasharray, which the SVG rasteriser strokes from uninitialised memory (stray "
                 "lines at the dash joins); draw the dashes out with tools/art/expand_dashes.py");
    }
    // True even when files were listed: CheckScenes counts the logged errors, and a false return
    // would only matter if nothing had been logged.
    return true;
}

// The bool exists so that its initialiser runs at start-up, registering the check before
// CheckScenes goes through the list.
const bool kDashCheck = [] {
    RegisterDataCheck("art/*.svg", CheckNoDashedArt);
    return true;
}();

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
        "  --record FILE       write the session to FILE as an input script that --script\n"
        "                      replays (the game steps a fixed 1/60 s a frame meanwhile)\n"
        "  --screenshot FILE   write the last frame as a PNG when the game exits\n"
        "  --check             load every scene of the build list, resolve every reference,\n"
        "                      read every other data file and sprite as the game does,\n"
        "                      print each problem, exit non-zero if there is one\n"
        "                      (the player's data folder is left alone)\n"
        "  --list-scenes       print the scenes of the build list, the names --scene takes\n"
        "  --help              this text\n";
}

// A scripted run with no data folder named plays in a fresh one, so it never touches the
// player's own progress; the folder goes when the run ends.
class ScriptDataDir {
public:
    // On failure path_ stays empty, which tells both the destructor and Main that no folder was
    // made.
    bool Make(std::string& error) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "gallery-script-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the six X's, so pattern must be
        // a writable string and holds the result afterwards.
        if (!mkdtemp(pattern.data())) {
            error = "can't make a fresh data folder for the script in " + base.string() +
                    " (name one with --data-dir)";
            return false;
        }
        path_ = pattern;
        return true;
    }
    const std::string& path() const { return path_; }
    // Does nothing unless Make succeeded, so a folder the user named is never removed. An error
    // while removing is ignored, since the run is already over.
    ~ScriptDataDir() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        SetDataDirectoryOverride("");
    }

private:
    std::string path_;
};

// Flags apply from left to right, so a repeated one takes its last value. On failure o keeps
// whatever was parsed before the bad flag.
bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The flag's value; an empty one is as bad as none (an empty folder would mean the default).
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = a + " needs " + what;
                return nullptr;
            }
            // Moves i past the value, so the loop doesn't read it as a flag: in "--frames 10
            // --headless" the next turn sees --headless.
            return argv[++i];
        };
        // Returns false itself, so a caller can set the message and leave in a single return.
        auto bad = [&](const std::string& message, const char* v) {
            error = message + ", saw \"" + v + "\"";
            return false;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--check") o.check = true;
        else if (a == "--list-scenes") o.listScenes = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") { auto v = value("a folder"); if (!v) return false; o.dataDir = v; }
        else if (a == "--scene") { auto v = value("a scene name"); if (!v) return false; o.startScene = v; }
        else if (a == "--script") { auto v = value("a file"); if (!v) return false; o.script = v; }
        else if (a == "--record") { auto v = value("a file"); if (!v) return false; o.record = v; }
        else if (a == "--screenshot") { auto v = value("a file"); if (!v) return false; o.screenshot = v; }
        else if (a == "--seconds") {
            auto v = value("a number of seconds");
            if (!v) return false;
            if (!ParseSeconds(v, o.seconds)) return bad("--seconds needs a number of seconds (0 or more)", v);
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return false;
            if (!ParseWhole(v, o.frames)) return bad("--frames needs a whole number of frames", v);
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return false;
            // The upper limit comes from the uint32_t seed: 4294967296 overflows and is refused.
            if (!ParseWhole(v, o.seed)) return bad("--seed needs a whole number from 0 to 4294967295", v);
            // Kept apart from the number because 0 is a valid seed.
            o.hasSeed = true;
        } else if (a == "--size") {
            auto v = value("WxH");
            if (!v) return false;
            if (!ParseSize(v, o.width, o.height)) return bad("--size needs WxH from 16x16 to 8192x8192, e.g. 1280x720", v);
            // Tells the platform that the size was asked for, even when it equals the 1920x1080
            // default.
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
// The first non-zero status sticks: Quit(3) followed by Quit(1) or Quit(0) still exits with 3.
void App::Quit(int status) {
    S().quit = true;
    if (status != 0 && S().status == 0) S().status = status;
}
bool App::quitRequested() { return S().quit; }
int App::exitStatus() { return S().status; }
// The rate is remembered as well as passed on, so one set before the platform exists is applied
// when StartServices creates it.
void App::SetTargetFrameRate(int fps) {
    S().targetFps = fps;
    if (S().platform) S().platform->SetTargetFrameRate(fps);
}
int App::targetFrameRate() { return S().targetFps; }
std::string App::Version() { return GALLERY_VERSION; }
Platform* App::platform() { return S().platform.get(); }
void App::RegisterScriptDriver(FrameDriverFactory factory) { S().scriptFactory = std::move(factory); }
void App::RegisterRecorder(RecorderFactory factory) { S().recorderFactory = std::move(factory); }
void App::RegisterScreenshotWriter(ScreenshotWriter writer) { S().screenshotWriter = std::move(writer); }

// Works only between StartServices and StopServices, since the renderer belongs to the platform.
bool App::SaveScreenshot(const std::string& path) {
    SDL_Renderer* r = S().platform ? S().platform->renderer() : nullptr;
    if (!r || !S().screenshotWriter) {
        LogError("[App] Can't write a screenshot: nothing is drawn in this build");
        return false;
    }
    // Headless frames are not drawn as they go (nobody sees them): draw this one now.
    if (S().platform->headless()) Redraw();
    return S().screenshotWriter(r, path);
}

// Calls neither Step nor Present, so game time and state stay where they were.
void App::Redraw() {
    if (S().platform) S().platform->BeginFrame();
    World::Instance().RenderOnly();
}

// The order matters: the data folder is settled before any DataPath call, preferences are open
// before the driver's hook, and the platform is up before the services start. Only a platform that
// fails to start makes this return false; log and preference trouble is at most a warning.
bool App::StartServices(const AppOptions& options, std::string& error, FrameDriver* driver) {
    auto& s = S();
    // This is a copy. Main's loop goes on reading its own options, so a change through
    // MutableOptions does not move the --seconds or --frames limits.
    s.options = options;
    // Cleared so that a second run in the same process, as a test harness may do, doesn't begin
    // already finished or with the last run's status.
    s.quit = false;
    s.status = 0;
    if (!options.dataDir.empty()) SetDataDirectoryOverride(options.dataDir);
    const std::string dir = DataDirectory();
    // A check reads the game's files, not the player's, and leaves no log among them.
    if (!options.check && !EngineLog::OpenFile(DataPath("gallery.log")))
        LogWarning("[App] No log file: " + DataPath("gallery.log") + " cannot be opened as a plain file");
    if (s.scratchDataDir)
        LogInfo("[App] Scripted run in a fresh data folder, removed afterwards: " + dir +
                " (--data-dir names one to keep)");
    StorageResult prefs = Preferences::Instance().Open(DataPath("prefs.json"));
    // A FormatError gets no warning here; start-up goes on in either case.
    if (!prefs.ok() && prefs.status != StorageStatus::FormatError)
        LogWarning(std::string("[App] Preferences could not be read (") + StorageStatusName(prefs.status) + "): " +
                   prefs.detail);
    if (driver) driver->BeforeServices();
    // Seeding follows the driver's hook, so --seed has the last word over any seeding done there.
    if (options.hasSeed) Random::Seed(options.seed);
    Screen::width = options.width;
    Screen::height = options.height;
    World::Instance().LoadBuildList();

    PlatformConfig config;
    config.fixedStep = !options.record.empty();  // a recording replays one 1/60 s step a frame
    config.width = options.width;
    config.height = options.height;
    config.sizeGiven = options.sizeGiven;
    // A headless run still needs drawing when a screenshot was asked for, or when a script may
    // want one midway.
    config.draw = !options.headless || !options.screenshot.empty() || !options.script.empty();
    s.platform = CreatePlatform(!options.headless);
    if (!s.platform->Init(config)) {
        // Read before the reset below, which destroys the platform that holds the reason.
        const std::string why = s.platform->initError();
        error = why.empty() ? "the window could not be opened" : why;
        s.platform.reset();
        return false;
    }
    s.platform->SetTargetFrameRate(s.targetFps);
    // Without a window the steps skip drawing, and SaveScreenshot draws the one frame it needs.
    // StopServices sets this back to true.
    World::Instance().drawEachStep = !s.platform->headless();
    for (auto* service : Services()) service->Start(s.platform->headless());
    // Set only once everything has started, because StopServices returns at once while it is
    // false.
    s.servicesUp = true;
    return true;
}

// Takes things down in reverse. The world goes first, while its objects can still reach the
// services; preferences are flushed next, to include values set during that teardown; the log
// closes last, so messages from shutting down still reach the file. A second call does nothing.
void App::StopServices() {
    auto& s = S();
    if (!s.servicesUp) return;
    World::Instance().Reset();
    Preferences::Instance().Flush();
    for (auto it = Services().rbegin(); it != Services().rend(); ++it) (*it)->Stop();
    if (s.platform) s.platform->Shutdown();
    s.platform.reset();
    World::Instance().drawEachStep = true;
    EngineLog::CloseFile();
    s.servicesUp = false;
}

// Opens the first scene even when --scene is given; that name is only passed on through
// Application::startScene.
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
        // A false return means the player asked to leave; the frame is still played to its end
        // before Main's loop stops.
        if (!s.platform->PollEvents()) Quit(0);
        s.platform->BeginFrame();
    }
    World::Instance().Step(dt);
    // Runs after Step, so that the services get this frame's time, unscaled by any game speed.
    for (auto* service : Services()) service->Update(Time::unscaledDeltaTime);
    if (s.platform) s.platform->Present();
    if (World::Instance().quitRequested) Quit(0);
}

// Needs the build list that StartServices loads. Problems are gathered per scene and printed at
// once, so one bad scene doesn't stop the others from being checked.
int App::CheckScenes() {
    auto& world = World::Instance();
    int problems = 0;
    SetThoroughAssetChecks(true);
    for (const auto& name : world.buildList()) {
        const std::string label = "scenes/" + name + ".json";
        std::vector<LoadProblem> list;
        nlohmann::json doc;
        if (!world.SceneExists(name)) {
            list.push_back({label, "", "", "the build list names a scene file that does not exist"});
        } else if (SceneLoader::ParseFile(label, SceneLoader::ScenePath(name), doc, list)) {
            // A throwaway scene, destroyed at the end of each turn, so nothing built here joins
            // the running world.
            Scene scratch(name, world.BuildIndexOf(name));
            std::vector<GameObject*> roots;
            SceneLoader::Build(label, doc, scratch, nullptr, roots, list);
        }
        for (auto& p : list) std::printf("%s\n", p.Line().c_str());
        problems += int(list.size());
    }
    SetThoroughAssetChecks(false);
    // Every other data file, read as the game reads it; each error line it logs is a problem.
    for (const DataCheck& check : DataChecks()) {
        std::vector<std::string> lines;
        // The sink holds a reference to lines, so it must be removed before lines goes out of
        // scope at the end of this turn.
        const LogSinkId sink = EngineLog::AddSink([&lines](const LogEntry& e) {
            if (e.level == LogLevel::Error) lines.push_back(e.message);
        });
        const bool usable = check.read();
        EngineLog::RemoveSink(sink);
        // A check that fails without logging an error still counts as one problem.
        if (!usable && lines.empty()) lines.push_back(check.file + ": cannot be used");
        for (auto& line : lines) std::printf("%s\n", line.c_str());
        problems += int(lines.size());
    }
    // The second format has no placeholder, and printf ignores the extra argument.
    std::printf(problems ? "%d problem(s)\n" : "every scene and data file is sound\n", problems);
    return problems;
}

// Returns 2 when the command can't be run as given, 1 when something fails along the way, and
// otherwise the status left by Quit.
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
    // Reads the build list without starting services, so no window opens and no data folder is
    // touched.
    if (options.listScenes) {
        auto& world = World::Instance();
        if (!world.LoadBuildList()) {
            std::fprintf(stderr, "gallery: the build list can't be read (see above)\n");
            return 1;
        }
        for (const auto& name : world.buildList()) std::printf("%s\n", name.c_str());
        return 0;
    }
    const char* envDataDir = std::getenv("GALLERY_DATA_DIR");
    // The flag wins: when it is given, the environment variable isn't even examined. A variable
    // that is set but empty counts as not set.
    if (!options.dataDir.empty() ? !UsableDataDir(options.dataDir, "--data-dir", error)
                                 : envDataDir && *envDataDir && !UsableDataDir(envDataDir, "GALLERY_DATA_DIR", error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 2;
    }
    if (options.check) {
        options.headless = true;
        if (!StartServices(options, error)) {
            std::fprintf(stderr, "gallery: %s\n", error.c_str());
            return 1;
        }
        const int problems = CheckScenes();
        StopServices();
        // Reduced to 0 or 1, since an exit status keeps only eight bits and 256 problems would
        // otherwise read as success.
        return problems ? 1 : 0;
    }

    ScriptDataDir scriptData;  // outlives the run that writes into it
    // Declared after scriptData and so destroyed before it, while the folder still exists.
    std::unique_ptr<FrameDriver> driver;
    if (!options.startScene.empty() && !World::Instance().SceneExists(options.startScene)) {
        std::fprintf(stderr, "gallery: --scene names no scene: \"%s\"\n", options.startScene.c_str());
        return 2;
    }
    if (!options.script.empty()) {
        options.headless = true;
        if (!S().scriptFactory) {
            std::fprintf(stderr, "gallery: scripts are not available in this build\n");
            return 2;
        }
        if (options.dataDir.empty() && !(envDataDir && *envDataDir)) {
            if (!scriptData.Make(error)) {
                std::fprintf(stderr, "gallery: %s\n", error.c_str());
                return 1;
            }
            // From here the fresh folder is treated like one named with --data-dir, and
            // StartServices makes it the data directory.
            options.dataDir = scriptData.path();
        }
    }
    // Set before StartServices, which reads it to log that the folder is temporary.
    S().scratchDataDir = !scriptData.path().empty();
    if (!options.script.empty()) {
        // A script with mistakes is refused before the game starts.
        driver = S().scriptFactory(options, error);
        if (!driver) {
            std::fprintf(stderr, "gallery: %s\n", error.c_str());
            return 2;
        }
    }
    if (!options.record.empty()) {
        if (!S().recorderFactory) {
            std::fprintf(stderr, "gallery: recording is not available in this build\n");
            return 2;
        }
        // The recorder takes over the script driver, if there is one, so the loop below deals with
        // a single driver and a scripted run can itself be recorded.
        driver = S().recorderFactory(options, std::move(driver), error);
        if (!driver) {
            std::fprintf(stderr, "gallery: %s\n", error.c_str());
            return 1;
        }
    }
    if (!StartServices(options, error, driver.get())) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 1;
    }
    if (driver) driver->BeforeBoot();
    if (!Boot()) {
        std::fprintf(stderr, "gallery: the first scene could not be opened (see the log)\n");
        StopServices();
        return 1;
    }
    auto& s = S();
    // Limits are tested after each frame, so "--frames 0" still plays one. The default of -1 for
    // either limit means none.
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
    if (driver) driver->AfterRun();
    // Read after AfterRun, so a Quit with a status made there still counts.
    int status = s.status;
    // Must come before StopServices destroys the platform. A failed write turns a good run into
    // status 1 but doesn't hide an earlier failure.
    if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot) && status == 0) status = 1;
    StopServices();
    return status;
}

}  // namespace engine
