/*
 * Starts the engine's services in this process, on a temporary data folder, and advances them one
 * fixed step at a time while an engine::Driver plays input and checks state. Boot has to succeed
 * before anything else is used. Input calls queue an action on the driver and then run frames
 * until it is idle, so they return with the action played out. The Expect checks run no frames and
 * look at the state as the last frame left it. Both kinds of call get their outcome as a
 * DriverResult, which becomes either a test failure at the caller's line or an AssertionResult.
 */
#include "harness/Harness.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/data/TermTable.h"
#include "engine/install/Install.h"
#include "engine/storage/DataDir.h"

namespace harness {

using engine::DriverResult;

namespace {

// Returns an empty string when the folder can't be made. A TMPDIR that is set but empty counts as
// unset, so the folder then goes under /tmp. mkdtemp writes the final name over the X's in place,
// which is why the pattern is a mutable string and is itself the result.
std::string MakeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/gallery-play-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The driver has to count time in the same step that Frame() hands to the app, or its waits and
// timed moves would drift from game time.
engine::DriverSettings Settings() {
    engine::DriverSettings s;
    s.frameSeconds = Harness::kStep;
    return s;
}

}  // namespace

Harness::Harness() : driver_(Settings()) {}

Harness::~Harness() {
    // Only a successful StartServices sets booted_, so a harness that was never booted stops
    // nothing. The services go down before their data folder is deleted below.
    if (booted_) engine::App::StopServices();
    engine::SetDataDirectoryOverride("");
    if (assetRootSet_) engine::SetAssetRoot(previousAssetRoot_);
    if (!dataDir_.empty()) {
        // The error_code overload reports a failed removal instead of throwing, which matters
        // inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

testing::AssertionResult Harness::Boot(HarnessOptions options) {
    if (booted_) return testing::AssertionFailure() << "the harness is already booted";
    engine::InstallEngine();  // the game's test binary installs the game as well, in its main
    dataDir_ = MakeTempDir();
    if (dataDir_.empty()) return testing::AssertionFailure() << "no temporary data folder could be made";
    if (!options.assetRoot.empty()) {
        // Saved before the override so that the destructor can put it back; the asset root
        // outlives this harness and would otherwise leak into the next test.
        previousAssetRoot_ = engine::AssetRoot();
        assetRootSet_ = true;
        engine::SetAssetRoot(options.assetRoot);
    }
    // Works on a copy: headless and dataDir are overwritten whatever the caller put in them.
    engine::AppOptions app = options.app;
    app.headless = true;
    app.dataDir = dataDir_;
    // The app draws headless only when something will be shown; a screenshot path turns it on.
    if (options.draw && app.screenshot.empty()) app.screenshot = dataDir_ + "/last-frame.png";
    // History left by an earlier test in the same process must not count for this one.
    engine::EngineLog::ClearHistory();

    // The preloads go in once the preferences are open and before any service reads them, so
    // the start language is the test's: English unless the test names another, never the
    // machine's.
    struct Preloads : engine::FrameDriver {
        engine::Driver* driver = nullptr;
        const HarnessOptions* options = nullptr;
        DriverResult result = DriverResult::Pass();
        void BeforeServices() override {
            bool languageGiven = false;
            // A language among the caller's prefs suppresses the default, so "en" is written only
            // when no entry has that key.
            for (const auto& [key, value] : options->prefs) languageGiven |= key == engine::TermTable::kPreferenceKey;
            if (!languageGiven) result = driver->SetPref(engine::TermTable::kPreferenceKey, std::string("en"));
            // The first failed write stays in result and every later write is skipped, saves
            // included, so Boot reports the original cause.
            for (const auto& [key, value] : options->prefs)
                if (result) result = driver->SetPref(key, value);
            for (const auto& [key, value] : options->saves)
                if (result) result = driver->SetSave(key, value);
        }
        bool Finished() const override { return false; }
        int ExitStatus() const override { return 0; }
    } preloads;
    preloads.driver = &driver_;
    preloads.options = &options;

    std::string error;
    if (!engine::App::StartServices(app, error, &preloads)) return testing::AssertionFailure() << "services: " << error;
    // Set before the preload result and the first scene are checked: if either fails, the services
    // are already running and the destructor still has to stop them.
    booted_ = true;
    if (!preloads.result) return Result(preloads.result);
    if (!engine::App::Boot()) return testing::AssertionFailure() << "the first scene could not be opened (see the log)";
    return testing::AssertionSuccess();
}

testing::AssertionResult Harness::OpenScene(const std::string& name) {
    if (engine::World::Instance().LoadSceneNow(name)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected scene \"" << name << "\" to open, saw it fail (see the log)";
}

// One step of play: the driver acts before the app's frame and again after it, so both calls must
// stay around App::Frame in this order.
void Harness::Frame() {
    driver_.BeforeFrame();
    engine::App::Frame(kStep);
    driver_.AfterFrame();
}

void Harness::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

void Harness::RunSeconds(float seconds) {
    driver_.Wait(seconds);
    while (driver_.Busy()) Frame();
}

// The condition is tested before each frame and once more after the last one. With a timeout of 0
// it is tested once and no frame runs.
testing::AssertionResult Harness::RunUntil(const std::function<bool()>& pred, float timeoutSeconds) {
    float elapsed = 0;
    while (!pred()) {
        // The small margin absorbs float rounding in the summed steps. For a timeout of 0.05 s,
        // three steps of 1/60 s add up to about 0.05, which passes 0.0499, so a fourth frame never
        // runs.
        if (elapsed >= timeoutSeconds - 1e-4f)
            return testing::AssertionFailure() << "expected the condition within " << timeoutSeconds
                                               << " s, saw it false";
        Frame();
        elapsed += kStep;
    }
    return testing::AssertionSuccess();
}

engine::GameObject* Harness::Find(std::string_view path) const { return engine::Driver::FindObject(path); }

// Failures are added with ADD_FAILURE_AT, which doesn't stop the test; the returned false lets the
// caller do that. The message is read before ClearFailure, and the clearing keeps this failure
// from being reported again by the next step.
bool Harness::Finish(Where where) {
    while (driver_.Busy()) Frame();
    if (!driver_.failed()) return true;
    ADD_FAILURE_AT(where.file_name(), int(where.line())) << driver_.failure().message;
    driver_.ClearFailure();
    return false;
}

bool Harness::Tap(const std::string& path, Where where) {
    driver_.Tap(path);
    return Finish(where);
}

bool Harness::TapWorld(engine::Vec2 world, Where where) {
    driver_.TapWorld(world);
    return Finish(where);
}

bool Harness::QuickTap(const engine::PointerTarget& target, Where where) {
    driver_.QuickTap(target);
    return Finish(where);
}

bool Harness::Press(const engine::PointerTarget& target, Where where) {
    driver_.Press(target);
    return Finish(where);
}

bool Harness::Move(const engine::PointerTarget& target, float seconds, Where where) {
    driver_.Move(target, seconds);
    return Finish(where);
}

bool Harness::Release(Where where) {
    driver_.Release();
    return Finish(where);
}

bool Harness::Drag(const engine::PointerTarget& from, const engine::PointerTarget& to, float seconds, Where where) {
    driver_.Drag(from, to, seconds);
    return Finish(where);
}

bool Harness::Hold(const engine::PointerTarget& target, float seconds, Where where) {
    driver_.Hold(target, seconds);
    return Finish(where);
}

bool Harness::Key(engine::Key key, Where where) {
    driver_.Key(key);
    return Finish(where);
}

// Unlike the input steps, a timeout here is returned and not added to the test, so the caller
// chooses between EXPECT_TRUE and ASSERT_TRUE. The failure is copied out before it is cleared.
testing::AssertionResult Harness::UntilScene(const std::string& name, float within) {
    driver_.UntilScene(name, within);
    while (driver_.Busy()) Frame();
    const DriverResult r = driver_.failure();
    driver_.ClearFailure();
    return Result(r);
}

testing::AssertionResult Harness::UntilActive(const std::string& path, float within) {
    driver_.UntilActive(path, within);
    while (driver_.Busy()) Frame();
    const DriverResult r = driver_.failure();
    driver_.ClearFailure();
    return Result(r);
}

testing::AssertionResult Harness::Result(const DriverResult& r) {
    if (r) return testing::AssertionSuccess();
    return testing::AssertionFailure() << r.message;
}

testing::AssertionResult Harness::ExpectScene(std::string_view name) const { return Result(driver_.ExpectScene(name)); }
testing::AssertionResult Harness::ExpectActive(std::string_view path, bool active) const {
    return Result(driver_.ExpectActive(path, active));
}
testing::AssertionResult Harness::ExpectPref(const std::string& key, const engine::StoredValue& value) const {
    return Result(driver_.ExpectPref(key, value));
}
// A string literal picks this overload, and the wrapping makes the expected value a std::string.
// ExpectSave has the same pair.
testing::AssertionResult Harness::ExpectPref(const std::string& key, const char* value) const {
    return Result(driver_.ExpectPref(key, std::string(value)));
}
testing::AssertionResult Harness::ExpectSave(const std::string& key, const engine::StoredValue& value) const {
    return Result(driver_.ExpectSave(key, value));
}
testing::AssertionResult Harness::ExpectSave(const std::string& key, const char* value) const {
    return Result(driver_.ExpectSave(key, std::string(value)));
}
testing::AssertionResult Harness::ExpectLog(std::string_view text) const { return Result(driver_.ExpectLog(text)); }
testing::AssertionResult Harness::ExpectField(std::string_view path, std::string_view component, std::string_view field,
                                              const nlohmann::json& value) const {
    return Result(driver_.ExpectField(path, component, field, value));
}
testing::AssertionResult Harness::ExpectSound(std::string_view id) const { return Result(driver_.ExpectSound(id)); }
testing::AssertionResult Harness::ExpectMusic(std::string_view id) const { return Result(driver_.ExpectMusic(id)); }
testing::AssertionResult Harness::Screenshot(const std::string& file) const { return Result(driver_.Screenshot(file)); }

}  // namespace harness
