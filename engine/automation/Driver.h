#pragma once
// Plays the game the way a player does: taps, drags and holds become mouse events at screen
// pixels (Input::Push, origin lower left), spread across frames; checks read the game's state.
// The script runner and the test harness both go through here, so a script line and a play
// test step mean the same thing.
//
// Actions queue and run over frames: bracket every frame with BeforeFrame (pushes that frame's
// input) and AfterFrame (moves on) until Busy() is false. An action starts when it reaches the
// front of the queue, so it sees the state left by the one before. A failed action (no such
// object, pointer already down...) empties the queue and stays in failure().
//
// Frames of each action (one frame is one step of the game):
//   Tap / TapWorld    down at the point, then up the next frame
//   QuickTap          down and up at the point in the same frame (a quick touch, or a slow frame)
//   Press             down at the point (one frame)
//   Move              the pointer glides from where it is to the point over `seconds`
//                     (at least one frame), reaching it on the last frame
//   Release           up where the pointer is (one frame)
//   Drag              Press at `from`, Move to `to`, Release there
//   Hold              down at the point, up `seconds` later (held for that many frames)
//   Key               key down, then up the next frame
//   Together          one frame holding several steps in order (press, move, release, key edges)
//   UntilFrame        frames until frame N of the run is next (frames count from 0, one per
//                     AfterFrame); fails when frame N is already past
//   Wait              `seconds` of frames
//   Until...          frames until the condition holds; fails after `within` seconds
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "engine/core/Input.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StoredValue.h"

namespace engine {

class GameObject;

// The save file scripts read and write by default: the game's records (achievements, the
// banner flag) live in the save file's default place in the data directory.
inline constexpr const char* kGameSaveFile = kDefaultSaveFile;

struct DriverResult {
    bool ok = true;
    std::string message;  // "expected ..., saw ..." when not ok
    explicit operator bool() const { return ok; }
    static DriverResult Pass() { return {}; }
    static DriverResult Fail(std::string_view expected, std::string_view saw);
};

// Where the pointer goes: an object (a name, or a path Root/Child/...), a point in the world
// or a screen pixel.
struct PointerTarget {
    std::string path;
    Vec2 world;  // world units, when atWorld; pixels (origin lower left) when atScreen
    bool atWorld = false;
    bool atScreen = false;
    PointerTarget(std::string objectPath) : path(std::move(objectPath)) {}
    PointerTarget(const char* objectPath) : path(objectPath) {}
    PointerTarget(Vec2 worldPoint) : world(worldPoint), atWorld(true) {}
    static PointerTarget Screen(Vec2 pixels) {
        PointerTarget t(pixels);
        t.atWorld = false;
        t.atScreen = true;
        return t;
    }
    bool AtPoint() const { return atWorld || atScreen; }
    std::string Describe() const;
};

// One step of a frame that holds several (Driver::Together).
struct FrameStep {
    enum class Kind { Press, Move, Release, KeyDown, KeyUp };
    Kind kind = Kind::Move;
    std::optional<PointerTarget> target;  // a release without one lets go where the pointer is
    engine::Key key = engine::Key::Escape;
};

struct DriverSettings {
    SaveSettings save{kGameSaveFile};
    float frameSeconds = 1.f / 60.f;  // the game's fixed step: moves are spread and waits counted in it
    float untilSeconds = 10;          // how long Until waits when not told
    // A press aimed at an object fails when something else would take it (a fade over it, a
    // wall in front of it): "expected X under the pointer, saw Y".
    bool expectUnderPointer = false;
};

class Driver {
public:
    explicit Driver(DriverSettings settings = {});
    ~Driver();
    Driver(const Driver&) = delete;  // queued actions point back at their driver
    Driver& operator=(const Driver&) = delete;
    DriverSettings& settings() { return settings_; }
    const DriverSettings& settings() const { return settings_; }

    // Actions (queued).
    void Tap(std::string path);
    void TapWorld(Vec2 world);
    void QuickTap(PointerTarget target);
    void Press(PointerTarget target);
    void Move(PointerTarget target, float seconds = 0);
    void Release();
    void Drag(PointerTarget from, PointerTarget to, float seconds = 0);
    void Hold(PointerTarget target, float seconds);
    void Key(engine::Key key);
    void Together(std::vector<FrameStep> steps);
    void UntilFrame(long long frame);
    void Wait(float seconds);
    // within < 0: settings().untilSeconds.
    void UntilScene(std::string name, float within = -1);
    void UntilActive(std::string path, float within = -1);

    void BeforeFrame();
    void AfterFrame();
    bool Busy() const { return !queue_.empty(); }
    // Frames played since the driver was made (AfterFrame calls).
    long long framesPlayed() const { return framesPlayed_; }
    bool failed() const { return !failure_.ok; }
    const DriverResult& failure() const { return failure_; }
    void ClearFailure() { failure_ = {}; }

    // Checks of the state right now.
    DriverResult ExpectScene(std::string_view name) const;
    DriverResult ExpectActive(std::string_view path, bool active) const;
    // Preferences have no bool: true and false match the ints 1 and 0 the game stores.
    DriverResult ExpectPref(const std::string& key, const StoredValue& value) const;
    DriverResult ExpectSave(const std::string& key, const StoredValue& value) const;
    DriverResult ExpectLog(std::string_view text) const;
    // Exactly `count` error lines logged since the driver was made (the first few are named).
    DriverResult ExpectErrorLines(long long count) const;
    // Exactly `count` lines of `file`, a path inside the data folder, contain `text`.
    DriverResult ExpectFileLines(const std::string& file, long long count, std::string_view text) const;
    // The field as the scene file would write it, compared to value (numbers at float precision).
    DriverResult ExpectField(std::string_view path, std::string_view component, std::string_view field,
                             const nlohmann::json& value) const;
    DriverResult ExpectSound(std::string_view id) const;
    DriverResult ExpectMusic(std::string_view id) const;

    // Things done right now.
    DriverResult Screenshot(const std::string& file) const;  // draws the frame again, writes a PNG
    void Seed(uint32_t seed) const;
    DriverResult SetPref(const std::string& key, const StoredValue& value) const;  // bool as 1/0
    DriverResult SetSave(const std::string& key, const StoredValue& value) const;

    // The object a path names: the first active match, else an inactive one when asked.
    static GameObject* FindObject(std::string_view path, bool includeInactive = false);
    // Where target is on screen now, in pixels; why says what was missing.
    std::optional<Vec2> ScreenPoint(const PointerTarget& target, std::string& why) const;

private:
    using Frame = std::vector<InputEvent>;
    // The frames of one action: a few given ones, then a run made one at a time as it plays
    // (a glide, or a hold or wait with no input), then a few more given ones. A long hold or
    // wait costs nothing up front.
    class Plan {
    public:
        void Add(Frame frame) { (run_ > 0 ? tail_ : head_).push_back(std::move(frame)); }
        // `make(i)` gives frame i of the run, 1 to count; none means frames with no input.
        void Run(long long count, std::function<Frame(long long)> make = {});
        Frame& Last() { return tail_.empty() ? head_.back() : tail_.back(); }
        long long Size() const { return (long long)(head_.size() + tail_.size()) + run_; }
        Frame At(long long index) const;

    private:
        std::vector<Frame> head_, tail_;
        long long run_ = 0;
        std::function<Frame(long long)> make_;
    };
    struct Action {
        // Plans the frames when the action starts; a failure ends the queue.
        std::function<DriverResult(Plan&)> plan;
        // Set for Until: done when it holds.
        std::function<bool()> until;
        std::function<std::string()> saw;
        std::string expected;
        float within = 0;
        bool started = false;
        Plan frames;
        long long next = 0;
        float elapsed = 0;
    };
    void Enqueue(Action action);
    void TapTarget(const PointerTarget& target);
    void EnqueuePlan(std::function<DriverResult(Plan&)> plan);
    void Settle();  // starts the front action and drops those already done
    void Fail(DriverResult result);
    long long FramesFor(float seconds) const;
    DriverResult PressPlan(const PointerTarget& target, Plan& frames, Vec2& at) const;
    // Where a press at target lands, refused when something else would take it.
    DriverResult AimPress(const PointerTarget& target, Vec2& at) const;

    struct ErrorLines {
        long long count = 0;
        std::vector<std::string> first;  // the first few, to name in a failure
    };

    DriverSettings settings_;
    std::deque<Action> queue_;
    DriverResult failure_;
    long long framesPlayed_ = 0;
    std::shared_ptr<ErrorLines> errors_;
    int errorSink_ = 0;
};

}  // namespace engine
