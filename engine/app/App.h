#pragma once
// The `gallery` program: options, start-up of the engine's services, the frame loop, exit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::string dataDir;
    double seconds = -1;     // quit after this much game time
    long long frames = -1;   // quit after this many frames
    std::string startScene;  // open this instead of the first scene the game would open
    bool hasSeed = false;
    uint32_t seed = 0;
    int width = 1920, height = 1080;
    bool sizeGiven = false;
    std::string script;
    std::string record;  // write the session as an input script here
    std::string screenshot;
    bool check = false;
    bool listScenes = false;
    bool help = false;
};

// Parses the command line; false with a message on a bad flag.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
std::string HelpText();

// Something that drives frames from outside: input scripts, tests.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void BeforeServices() {}  // preferences open, before any service reads them
    virtual void BeforeBoot() {}      // after services start, before the first scene
    virtual void BeforeFrame() {}     // may push input
    virtual void AfterFrame() {}      // may check expectations
    virtual void AfterRun() {}        // the last frame is played, before the services stop
    virtual bool Finished() const = 0;
    virtual int ExitStatus() const = 0;
};
using FrameDriverFactory = std::function<std::unique_ptr<FrameDriver>(const AppOptions&, std::string& error)>;
// Wraps the run's driver (null for a player's own run) in one that records the session.
using RecorderFactory = std::function<std::unique_ptr<FrameDriver>(const AppOptions&, std::unique_ptr<FrameDriver> inner,
                                                                   std::string& error)>;

class App {
public:
    static int Main(int argc, char** argv);

    // Brings up services for a run: data directory, preferences, log file, build list,
    // audio, random seed. Used by Main and by the test harness. A driver gets its
    // BeforeServices call once the preferences are open.
    static bool StartServices(const AppOptions& options, std::string& error, FrameDriver* driver = nullptr);
    static void StopServices();
    // Loads scene 0 of the build list (or nothing when the list is empty).
    static bool Boot();
    // One frame through the platform (or headless without one).
    static void Frame(float dt);

    static const AppOptions& Options();
    static AppOptions& MutableOptions();
    static void Quit(int status = 0);
    static bool quitRequested();
    static int exitStatus();
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static std::string Version();
    static Platform* platform();

    static void RegisterScriptDriver(FrameDriverFactory factory);
    static void RegisterRecorder(RecorderFactory factory);
    // Writes the frame as a PNG (the drawing module provides the writer). Headless runs draw
    // no frame as they step, only the one a screenshot asks for, from the state right now.
    using ScreenshotWriter = std::function<bool(SDL_Renderer*, const std::string& path)>;
    static void RegisterScreenshotWriter(ScreenshotWriter writer);
    static bool SaveScreenshot(const std::string& path);
    // Draws one frame right now without stepping (for screenshots in the middle of scripts).
    static void Redraw();

    // Every scene of the build list: built without running, every reference resolved and
    // every sprite read; then every other data file the game reads (DataChecks()).
    // Prints each problem; returns the number of problems.
    static int CheckScenes();
};

}  // namespace engine
