#pragma once
// Play tests: boots the game headless in a fresh data folder and plays it through the real
// input path (taps, drags and holds at objects' screen points), one fixed 1/60 s step a frame.
//
//   Harness h;
//   ASSERT_TRUE(h.Boot());
//   h.Tap("StartButton");
//   ASSERT_TRUE(h.UntilScene("Gallery"));
//   h.Drag("Cup", "Tray", 0.5f);
//   h.Hold("Lever", 2);
//   EXPECT_TRUE(h.ExpectSave("chapter", 2));
//
// Input steps run until they are done and report a failure (no such object...) to the
// current test themselves, at the caller's line; they return false then. Checks return an
// AssertionResult for EXPECT_TRUE/ASSERT_TRUE. The destructor stops the services and
// removes the data folder.
#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/automation/Driver.h"

namespace engine {
class GameObject;
}

namespace harness {

struct HarnessOptions {
    engine::AppOptions app = {};  // headless and the data folder are set by the harness
    std::string assetRoot = {};   // empty: GALLERY_ASSETS as usual
    bool draw = false;       // draw each frame in software (needed for Screenshot)
    // Written before the first scene opens, as a returning player would have them.
    std::vector<std::pair<std::string, engine::StoredValue>> prefs = {};
    std::vector<std::pair<std::string, engine::StoredValue>> saves = {};
};

class Harness {
public:
    using Where = std::source_location;

    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Services up, preloads written, the first scene of the build list open.
    testing::AssertionResult Boot(HarnessOptions options = {});
    // Opens a scene right now (fixtures, or jumping to a level).
    testing::AssertionResult OpenScene(const std::string& name);

    void RunFrames(int frames);
    void RunSeconds(float seconds);
    void Wait(float seconds) { RunSeconds(seconds); }
    // Frames until pred holds (checked before the first frame too).
    testing::AssertionResult RunUntil(const std::function<bool()>& pred, float timeoutSeconds = 10);

    engine::GameObject* Find(std::string_view path) const;

    // Input (through engine::Driver).
    bool Tap(const std::string& path, Where where = Where::current());
    bool TapWorld(engine::Vec2 world, Where where = Where::current());
    // Down and up in the same frame.
    bool QuickTap(const engine::PointerTarget& target, Where where = Where::current());
    bool Press(const engine::PointerTarget& target, Where where = Where::current());
    bool Move(const engine::PointerTarget& target, float seconds = 0, Where where = Where::current());
    bool Release(Where where = Where::current());
    bool Drag(const engine::PointerTarget& from, const engine::PointerTarget& to, float seconds = 0,
              Where where = Where::current());
    bool Hold(const engine::PointerTarget& target, float seconds, Where where = Where::current());
    bool Key(engine::Key key, Where where = Where::current());

    // Waits (frames until the condition holds, at most `within` seconds).
    testing::AssertionResult UntilScene(const std::string& name, float within = 10);
    testing::AssertionResult UntilActive(const std::string& path, float within = 10);

    // Checks.
    testing::AssertionResult ExpectScene(std::string_view name) const;
    testing::AssertionResult ExpectActive(std::string_view path, bool active = true) const;
    testing::AssertionResult ExpectPref(const std::string& key, const engine::StoredValue& value) const;
    testing::AssertionResult ExpectPref(const std::string& key, const char* value) const;
    testing::AssertionResult ExpectSave(const std::string& key, const engine::StoredValue& value) const;
    testing::AssertionResult ExpectSave(const std::string& key, const char* value) const;
    testing::AssertionResult ExpectLog(std::string_view text) const;
    testing::AssertionResult ExpectField(std::string_view path, std::string_view component, std::string_view field,
                                         const nlohmann::json& value) const;
    testing::AssertionResult ExpectSound(std::string_view id) const;
    testing::AssertionResult ExpectMusic(std::string_view id) const;
    testing::AssertionResult Screenshot(const std::string& file) const;

    engine::Driver& driver() { return driver_; }
    const std::string& dataDir() const { return dataDir_; }
    static constexpr float kStep = 1.f / 60.f;

private:
    void Frame();
    // Plays the queued action to its end; a failure is reported at `where`.
    bool Finish(Where where);
    static testing::AssertionResult Result(const engine::DriverResult& r);

    engine::Driver driver_;
    std::string dataDir_;
    std::string previousAssetRoot_;
    bool booted_ = false;
    bool assetRootSet_ = false;
};

}  // namespace harness
