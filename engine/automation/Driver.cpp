/*
 * Plays scripted input into the running game frame by frame and checks what came of it. An action
 * is queued either as a plan, which turns its targets into input events once it reaches the front,
 * or as a condition polled until it holds or its time runs out. BeforeFrame pushes the events of
 * the current frame, AfterFrame counts it and Settle moves past finished actions, so the two calls
 * have to bracket each game frame. The first failure empties the queue and blocks new actions
 * until it is cleared. The Expect methods bypass the queue and look at the present state at once.
 */
#include "engine/automation/Driver.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/app/App.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/automation/Recorder.h"
#include "engine/automation/ValueText.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/ScreenLocator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Preferences.h"

namespace engine {

namespace {

InputEvent Mouse(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    e.button = 0;
    return e;
}

// Frame i of n moves the pointer i/n of the way, reaching `to` on the last.
std::function<std::vector<InputEvent>(long long)> Glide(Vec2 from, Vec2 to, long long n) {
    // i counts from 1, as Plan::At passes it: with n = 4 the pointer stands at 0.25, 0.5, 0.75 and
    // 1 of the way. n must not be zero, which callers ensure by asking for at least one frame.
    return [from, to, n](long long i) {
        return std::vector<InputEvent>{Mouse(InputEvent::Kind::MouseMove, Vec2::Lerp(from, to, float(double(i) / double(n))))};
    };
}

InputEvent KeyEvent(InputEvent::Kind kind, engine::Key key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

bool NumbersNear(double a, double b) {
    // The tolerance is 1e-5 up to a magnitude of 1 and grows with the numbers above that: 1000 and
    // 1000.005 match, as the limit there is about 0.01, while 0 and 0.00002 don't.
    return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Equal JSON, with numbers compared at float precision (fields are floats, scripts write decimals).
bool JsonNear(const nlohmann::json& a, const nlohmann::json& b) {
    // Numbers are compared by value whatever their JSON type, so 1 matches 1.0, at any depth of
    // nesting.
    if (a.is_number() && b.is_number()) return NumbersNear(a.get<double>(), b.get<double>());
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!JsonNear(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes it is enough to find each key of a in b; b can't then hold a key that a
        // lacks.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !JsonNear(it.value(), b[it.key()])) return false;
        return true;
    }
    // Strings, bools and nulls end up here, and so do pairs of different kinds, such as a number
    // against a string, which are unequal.
    return a == b;
}

std::string Quoted(std::string_view s) { return fmt::format("\"{}\"", s); }

// What an input line expected of its target.
std::string OnScreen(const PointerTarget& target) {
    return (target.AtPoint() ? "" : "an active object ") + target.Describe() + " on screen";
}

std::string ActiveSceneSeen() {
    const auto& world = World::Instance();
    const std::string& active = world.activeSceneName();
    return active.empty() ? std::string("no scene") : Quoted(active);
}

}  // namespace

DriverResult DriverResult::Fail(std::string_view expected, std::string_view saw) {
    return {false, fmt::format("expected {}, saw {}", expected, saw)};
}

std::string PointerTarget::Describe() const {
    // A screen target keeps its pixel position in the same member that holds a world target's
    // coordinates.
    if (atScreen) return fmt::format("screen ({}, {})", world.x, world.y);
    return atWorld ? fmt::format("world ({}, {})", world.x, world.y) : Quoted(path);
}

// Error lines named in a failed count, and the largest file a line count reads.
constexpr size_t kNamedErrorLines = 3;
constexpr size_t kMaxCountedFileBytes = 64 * 1024 * 1024;

Driver::Driver(DriverSettings settings)
    : settings_(std::move(settings)), errors_(std::make_shared<ErrorLines>()) {
    // The sink holds its own share of the counters and not a pointer to the driver, so they live
    // as long as the sink does. The count covers all error lines, the stored messages just the
    // first few.
    errorSink_ = EngineLog::AddSink([errors = errors_](const LogEntry& e) {
        if (e.level != LogLevel::Error) return;
        ++errors->count;
        if (errors->first.size() < kNamedErrorLines) errors->first.push_back(e.message);
    });
}

Driver::~Driver() { EngineLog::RemoveSink(errorSink_); }

GameObject* Driver::FindObject(std::string_view path, bool includeInactive) {
    if (path.empty()) return nullptr;
    auto& world = World::Instance();
    // The plain lookup goes first, so the wider search only decides when it finds nothing. Callers
    // compare the two answers to tell an inactive object from one that doesn't exist.
    if (GameObject* o = world.Find(path)) return o;
    return includeInactive ? world.FindIncludingInactive(path) : nullptr;
}

// The plans call this when their action starts, so an object is found where it is then, not where
// it was when the script queued the action. On failure `why` is worded to follow "saw" in the
// message.
std::optional<Vec2> Driver::ScreenPoint(const PointerTarget& target, std::string& why) const {
    std::optional<Vec2> p;
    if (target.atScreen) {
        p = target.world;
    } else if (target.atWorld) {
        Camera* cam = Camera::main();
        if (!cam) {
            why = "no main camera to place a world point";
            return std::nullopt;
        }
        const Vec3 s = cam->WorldToScreenPoint(Vec3(target.world, 0));
        p = Vec2{s.x, s.y};
    } else {
        GameObject* o = FindObject(target.path);
        if (!o) {
            why = FindObject(target.path, true) ? "it inactive" : "no such object";
            return std::nullopt;
        }
        p = ScreenPointOf(*o);
        if (!p) {
            why = "no collider, UI rect or main camera to place it";
            return std::nullopt;
        }
    }
    // A player can only touch what is on the screen; a screen point is taken as given (a
    // recorded drag may have run past the window's edge).
    if (!target.atScreen && (p->x < 0 || p->y < 0 || p->x >= float(Screen::width) || p->y >= float(Screen::height))) {
        why = fmt::format("it at ({:.0f}, {:.0f}), off the {}x{} screen", p->x, p->y, Screen::width, Screen::height);
        return std::nullopt;
    }
    return p;
}

long long Driver::FramesFor(float seconds) const {
    // Written as a negated test so that NaN gives 0 frames too, along with zero and negative
    // times.
    if (!(seconds > 0)) return 0;
    // Durations round up to whole frames: at 1/60 s a frame, 0.51 s is 30.6 and becomes 31. The
    // 1e-3 taken off first stops float noise from adding a frame: 0.1f gives 6.0000001, which has
    // to stay 6.
    const double step = settings_.frameSeconds > 0 ? settings_.frameSeconds : 1.0 / 60.0;
    // A day of frames at most: past that a duration is a mistake, and the cast must stay defined.
    const double frames = std::ceil(std::min(double(seconds), 86400.0) / step - 1e-3);
    return (long long)std::min(frames, 1e9);
}

void Driver::Plan::Run(long long count, std::function<Frame(long long)> make) {
    // Without a `make` function the run is that many frames with no events, which is how Wait and
    // Hold let time pass.
    run_ = std::max(0LL, count);
    make_ = std::move(make);
}

Driver::Frame Driver::Plan::At(long long index) const {
    // With 2 head frames, a run of 3 and 1 tail frame, indices 0 and 1 come from the head, 2 to 4
    // call make_ with 1 to 3, and 5 is the tail. The run's frames are made when asked for, so a
    // long wait takes no memory.
    const long long head = (long long)head_.size();
    if (index < head) return head_[size_t(index)];
    index -= head;
    if (index < run_) return make_ ? make_(index + 1) : Frame{};
    index -= run_;
    return index < (long long)tail_.size() ? tail_[size_t(index)] : Frame{};
}

DriverResult Driver::AimPress(const PointerTarget& target, Vec2& at) const {
    std::string why;
    auto p = ScreenPoint(target, why);
    if (!p) return DriverResult::Fail(OnScreen(target), why);
    at = *p;
    // An object that covers the target would get the press in its place, so with this setting a
    // receiver outside the target's hierarchy is a failure. When there is no receiver at all the
    // press goes ahead.
    if (settings_.expectUnderPointer && !target.AtPoint()) {
        GameObject* aimed = FindObject(target.path);
        GameObject* receiver = aimed ? PointerReceiver(*aimed, at) : nullptr;
        if (receiver && !receiver->transform().IsChildOf(aimed->transform()))
            return DriverResult::Fail(target.path + " under the pointer", receiver->name());
    }
    return DriverResult::Pass();
}

DriverResult Driver::PressPlan(const PointerTarget& target, Plan& frames, Vec2& at) const {
    if (Input::GetMouseButton(0))
        return DriverResult::Fail("the pointer up before pressing " + target.Describe(), "it still held down");
    DriverResult r = AimPress(target, at);
    // The move comes before the button in the same frame, so the press lands on the target and not
    // where the pointer was. On failure no frame is added.
    if (r) frames.Add({Mouse(InputEvent::Kind::MouseMove, at), Mouse(InputEvent::Kind::MouseDown, at)});
    return r;
}

void Driver::Tap(std::string path) { TapTarget(PointerTarget(std::move(path))); }

void Driver::TapWorld(Vec2 world) { TapTarget(PointerTarget(world)); }

void Driver::TapTarget(const PointerTarget& target) {
    EnqueuePlan([this, target](Plan& frames) {
        Vec2 at;
        DriverResult r = PressPlan(target, frames, at);
        // The release gets a frame of its own, so the game sees the button held for one frame in
        // between.
        if (r) frames.Add({Mouse(InputEvent::Kind::MouseUp, at)});
        return r;
    });
}

void Driver::QuickTap(PointerTarget target) {
    EnqueuePlan([this, target](Plan& frames) {
        Vec2 at;
        DriverResult r = PressPlan(target, frames, at);
        // Last() is the frame PressPlan has just added, so down and up reach the game within a
        // single frame.
        if (r) frames.Last().push_back(Mouse(InputEvent::Kind::MouseUp, at));
        return r;
    });
}

void Driver::Press(PointerTarget target) {
    EnqueuePlan([this, target](Plan& frames) {
        Vec2 at;
        // No release is planned, so the button stays down over the following actions until a
        // Release; another press before that fails.
        return PressPlan(target, frames, at);
    });
}

void Driver::Move(PointerTarget target, float seconds) {
    EnqueuePlan([this, target, seconds](Plan& frames) {
        std::string why;
        auto to = ScreenPoint(target, why);
        if (!to) return DriverResult::Fail(OnScreen(target), why);
        // Read as the action starts, so the glide sets off from wherever the earlier actions left
        // the pointer.
        const Vec2 from = Input::mousePosition();
        // At least one frame, so a move of 0 seconds still jumps to its target.
        const long long n = std::max(1LL, FramesFor(seconds));
        frames.Run(n, Glide(from, *to, n));
        return DriverResult::Pass();
    });
}

void Driver::Release() {
    EnqueuePlan([](Plan& frames) {
        if (!Input::GetMouseButton(0)) return DriverResult::Fail("a pressed pointer to release", "it up");
        frames.Add({Mouse(InputEvent::Kind::MouseUp, Input::mousePosition())});
        return DriverResult::Pass();
    });
}

void Driver::Drag(PointerTarget from, PointerTarget to, float seconds) {
    EnqueuePlan([this, from, to, seconds](Plan& frames) {
        Vec2 start;
        DriverResult r = PressPlan(from, frames, start);
        if (!r) return r;
        std::string why;
        // Both ends are fixed before the first event plays, so a target that moves during the drag
        // isn't followed. If this end can't be found the plan fails as a whole and the press is
        // never sent.
        auto end = ScreenPoint(to, why);
        if (!end) return DriverResult::Fail(OnScreen(to), why);
        const long long n = std::max(1LL, FramesFor(seconds));
        // A drag of 0.5 s at 1/60 s a frame takes 32 frames: the press, 30 moves and the release.
        frames.Run(n, Glide(start, *end, n));
        frames.Add({Mouse(InputEvent::Kind::MouseUp, *end)});
        return DriverResult::Pass();
    });
}

void Driver::Hold(PointerTarget target, float seconds) {
    EnqueuePlan([this, target, seconds](Plan& frames) {
        Vec2 at;
        DriverResult r = PressPlan(target, frames, at);
        if (!r) return r;
        // Down on the first frame, up once `seconds` of frames have seen it held.
        const long long held = std::max(1LL, FramesFor(seconds));
        // The press frame counts as the first one held. For 0.5 s at 1/60 s a frame, held is 30:
        // the press, 29 empty frames, and the release on the 31st.
        frames.Run(held - 1);
        frames.Add({Mouse(InputEvent::Kind::MouseUp, at)});
        return r;
    });
}

void Driver::Key(engine::Key key) {
    EnqueuePlan([key](Plan& frames) {
        frames.Add({KeyEvent(InputEvent::Kind::KeyDown, key)});
        frames.Add({KeyEvent(InputEvent::Kind::KeyUp, key)});
        return DriverResult::Pass();
    });
}

void Driver::Together(std::vector<FrameStep> steps) {
    // Folds all the steps into the events of one frame. Input hears of them only in BeforeFrame,
    // so the plan tracks button and pointer itself; otherwise a Release after a Press in the same
    // list would be refused.
    EnqueuePlan([this, steps = std::move(steps)](Plan& frames) {
        // The pointer as the steps before this one leave it within the frame.
        bool held = Input::GetMouseButton(0);
        Vec2 pointer = Input::mousePosition();
        Frame frame;
        for (const FrameStep& step : steps) {
            using K = FrameStep::Kind;
            // A step without a target acts where the step before it left the pointer.
            Vec2 at = pointer;
            std::string why;
            if (step.kind == K::Press) {
                if (held)
                    return DriverResult::Fail("the pointer up before pressing " + step.target->Describe(),
                                              "it still held down");
                if (DriverResult r = AimPress(*step.target, at); !r) return r;
            } else if (step.target) {
                auto p = ScreenPoint(*step.target, why);
                if (!p) return DriverResult::Fail(OnScreen(*step.target), why);
                at = *p;
            }
            switch (step.kind) {
                case K::Press:
                    frame.push_back(Mouse(InputEvent::Kind::MouseMove, at));
                    frame.push_back(Mouse(InputEvent::Kind::MouseDown, at));
                    held = true;
                    break;
                case K::Move: frame.push_back(Mouse(InputEvent::Kind::MouseMove, at)); break;
                case K::Release:
                    if (!held) return DriverResult::Fail("a pressed pointer to release", "it up");
                    frame.push_back(Mouse(InputEvent::Kind::MouseUp, at));
                    held = false;
                    break;
                case K::KeyDown: frame.push_back(KeyEvent(InputEvent::Kind::KeyDown, step.key)); break;
                case K::KeyUp: frame.push_back(KeyEvent(InputEvent::Kind::KeyUp, step.key)); break;
            }
            pointer = at;
        }
        frames.Add(std::move(frame));
        return DriverResult::Pass();
    });
}

void Driver::UntilFrame(long long frame) {
    EnqueuePlan([this, frame](Plan& frames) {
        // framesPlayed_ counts the AfterFrame calls. With 40 played, a wait for frame 100 runs 60
        // empty frames, one for 40 is over at once and one for 39 fails.
        if (frame < framesPlayed_)
            return DriverResult::Fail(fmt::format("frame {} still to come", frame), fmt::format("frame {}", framesPlayed_));
        frames.Run(frame - framesPlayed_);
        return DriverResult::Pass();
    });
}

void Driver::Wait(float seconds) {
    EnqueuePlan([this, seconds](Plan& frames) {
        frames.Run(FramesFor(seconds));
        return DriverResult::Pass();
    });
}

void Driver::UntilScene(std::string name, float within) {
    Action a;
    // A negative limit picks the default from the settings. Zero is a real limit: the condition
    // must hold by the end of the first frame.
    a.within = within < 0 ? settings_.untilSeconds : within;
    a.expected = fmt::format("scene \"{}\" within {} s", name, a.within);
    a.until = [name] { return World::Instance().activeSceneName() == name; };
    a.saw = [] { return ActiveSceneSeen(); };
    Enqueue(std::move(a));
}

void Driver::UntilActive(std::string path, float within) {
    Action a;
    a.within = within < 0 ? settings_.untilSeconds : within;
    a.expected = fmt::format("\"{}\" active within {} s", path, a.within);
    a.until = [path] { return FindObject(path) != nullptr; };
    // Asked only when the time has run out, so the message tells what was there at that moment.
    a.saw = [path] { return std::string(FindObject(path, true) ? "it inactive" : "no such object"); };
    Enqueue(std::move(a));
}

void Driver::EnqueuePlan(std::function<DriverResult(Plan&)> plan) {
    Action a;
    a.plan = std::move(plan);
    Enqueue(std::move(a));
}

void Driver::Enqueue(Action action) {
    if (failed()) return;  // a failed run takes no more input until the failure is cleared
    queue_.push_back(std::move(action));
    // On an empty queue the action starts right here, so a missing target is known as soon as the
    // call returns, before any frame has run.
    Settle();
}

void Driver::Fail(DriverResult result) {
    failure_ = std::move(result);
    // This destroys the front action, so callers holding a reference to it have to return straight
    // away, as Settle and AfterFrame do.
    queue_.clear();
}

void Driver::Settle() {
    // Loops because several actions can end without a frame between them, such as a wait of 0
    // seconds or a condition that already holds.
    while (!queue_.empty()) {
        Action& a = queue_.front();
        if (!a.started) {
            // A plan runs once, when its action reaches the front. By then the actions before it
            // are finished, so it sees the pointer and the scene as they left them.
            a.started = true;
            if (a.plan) {
                DriverResult r = a.plan(a.frames);
                if (!r) {
           Fail(std::move(r));
           return;
                }
            }
        }
        // A condition is done when it holds, a plan when its last frame has been played. The front
        // action stays queued until then.
        const bool done = a.until ? a.until() : a.next >= a.frames.Size();
        if (!done) return;
        queue_.pop_front();
    }
}

void Driver::BeforeFrame() {
    if (queue_.empty()) return;
    Action& a = queue_.front();
    if (a.next < a.frames.Size())
        for (const InputEvent& e : a.frames.At(a.next)) Input::Push(e);
}

void Driver::AfterFrame() {
    // Counted even when nothing is queued, so the numbers UntilFrame takes keep in step with the
    // game.
    ++framesPlayed_;
    if (queue_.empty()) return;
    Action& a = queue_.front();
    if (a.until) {
        // Unscaled time, so the limit still runs out while the game's time scale is 0.
        a.elapsed += Time::unscaledDeltaTime;
        // The condition is asked before the clock, so one that comes true on the very last frame
        // passes. The 1e-4 makes up for rounding when many small float steps are summed.
        if (!a.until() && a.elapsed >= a.within - 1e-4f) {
            Fail(DriverResult::Fail(a.expected, a.saw()));
            return;
        }
    } else {
        ++a.next;
    }
    Settle();
}

DriverResult Driver::ExpectScene(std::string_view name) const {
    if (World::Instance().activeSceneName() == name) return DriverResult::Pass();
    return DriverResult::Fail("scene " + Quoted(name), ActiveSceneSeen());
}

DriverResult Driver::ExpectActive(std::string_view path, bool active) const {
    // Inactive objects are included so that an expected `false` can be met. A missing object fails
    // either way.
    GameObject* o = FindObject(path, true);
    const std::string expected = fmt::format("\"{}\" active {}", path, active);
    if (!o) return DriverResult::Fail(expected, "no such object");
    if (o->activeInHierarchy() == active) return DriverResult::Pass();
    return DriverResult::Fail(expected, active ? "false" : "true");
}

DriverResult Driver::ExpectPref(const std::string& key, const StoredValue& value) const {
    const auto& prefs = Preferences::Instance();
    const std::string expected = fmt::format("pref \"{}\" = {}", key, DescribeValue(value));
    if (!prefs.HasKey(key)) return DriverResult::Fail(expected, "no value");
    // Preferences keep ints, floats and strings; a key that gives back the fallback string is a number.
    const std::string none = "\x01";
    const std::string text = prefs.GetString(key, none);
    StoredValue seen;
    if (text != none) {
        seen = text;
    } else {
        const int i = prefs.GetInt(key);
        const float f = prefs.GetFloat(key);
        // If both readings agree the value counts as an int, so a stored 3.0 is seen as 3;
        // readings of 2 and 2.5 make it a float.
        seen = float(i) == f ? StoredValue(i) : StoredValue(f);
    }
    StoredValue want = value;
    // SetPref stores a bool as 1 or 0, so an expected bool is turned into the same int before the
    // comparison.
    if (auto b = std::get_if<bool>(&value)) want = *b ? 1 : 0;
    if (ValuesMatch(want, seen)) return DriverResult::Pass();
    return DriverResult::Fail(expected, DescribeValue(seen));
}

DriverResult Driver::ExpectSave(const std::string& key, const StoredValue& value) const {
    const std::string expected = fmt::format("save \"{}\" = {}", key, DescribeValue(value));
    StoredValue seen;
    const StorageResult r = SaveFile::LoadValue(settings_.save, key, seen);
    // A missing key is told apart from a file that can't be read, whose status and detail go into
    // the message.
    if (r.status == StorageStatus::NotFound) return DriverResult::Fail(expected, "no value");
    if (!r) {
        const std::string why = fmt::format("an unreadable save file ({}: {})", StorageStatusName(r.status), r.detail);
        return DriverResult::Fail(expected, why);
    }
    if (ValuesMatch(value, seen)) return DriverResult::Pass();
    return DriverResult::Fail(expected, fmt::format("{} ({})", DescribeValue(seen), StoredTypeName(seen)));
}

DriverResult Driver::ExpectLog(std::string_view text) const {
    if (EngineLog::Contains(text)) return DriverResult::Pass();
    return DriverResult::Fail("a log line containing " + Quoted(text), "none");
}

DriverResult Driver::ExpectErrorLines(long long count) const {
    // The count has to match exactly, so fewer errors than expected fail as well. It covers the
    // errors logged since this driver was made.
    if (errors_->count == count) return DriverResult::Pass();
    std::string saw = fmt::format("{}", errors_->count);
    // Five errors come out as the number 5, a colon, the first three messages in quotes, and then
    // dots for the rest.
    for (size_t i = 0; i < errors_->first.size(); ++i) saw += (i ? ", " : ": ") + Quoted(errors_->first[i]);
    if (errors_->count > (long long)errors_->first.size()) saw += ", ...";
    return DriverResult::Fail(fmt::format("{} error lines in the log", count), saw);
}

DriverResult Driver::ExpectFileLines(const std::string& file, long long count, std::string_view text) const {
    const std::string expected = fmt::format("{} lines of {} containing {}", count, Quoted(file), Quoted(text));
    // The same rule as for data paths into the assets: relative, and never climbing out.
    if (!IsInsideAssets(file)) return DriverResult::Fail(expected, "a path outside the data folder");
    std::string content, why;
    if (!ReadTextFile(DataPath(file), content, kMaxCountedFileBytes, why))
        return DriverResult::Fail(expected, Quoted(file) + " unreadable: it " + why);
    long long seen = 0;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        // The last line counts with or without a newline after it, and a final newline adds no
        // empty line. A line that holds the text twice counts once.
        if (end == std::string::npos) end = content.size();
        if (std::string_view(content).substr(pos, end - pos).find(text) != std::string_view::npos) ++seen;
        pos = end + 1;
    }
    if (seen == count) return DriverResult::Pass();
    return DriverResult::Fail(expected, fmt::format("{}", seen));
}

DriverResult Driver::ExpectField(std::string_view path, std::string_view component, std::string_view field,
                                 const nlohmann::json& value) const {
    const std::string expected = fmt::format("{}.{}.{} = {}", path, component, field, value.dump());
    GameObject* o = FindObject(path, true);
    if (!o) return DriverResult::Fail(expected, "no object " + Quoted(path));
    // Object, type, component and field are looked up in turn, each with its own message, so a
    // misspelt name shows which part was wrong.
    const TypeInfo* type = TypeRegistry::Instance().Find(component);
    if (!type) return DriverResult::Fail(expected, "no component type " + Quoted(component));
    Component* c = o->GetComponentByTypeName(component);
    if (!c) return DriverResult::Fail(expected, fmt::format("no {} on \"{}\"", component, path));
    const FieldInfo* f = type->FindField(field);
    if (!f || !f->write) return DriverResult::Fail(expected, fmt::format("no field \"{}\" in {}", field, component));
    // The live value is turned into JSON and compared by JsonNear, so a float field holding 0.1f
    // matches a script's 0.1.
    const nlohmann::json seen = f->write(*c);
    if (JsonNear(value, seen)) return DriverResult::Pass();
    return DriverResult::Fail(expected, seen.dump());
}

DriverResult Driver::ExpectSound(std::string_view id) const {
    if (Audio::WasPlayed(id)) return DriverResult::Pass();
    // Name what did play (newest first, a few), so a misspelt id is plain to see.
    std::vector<std::string> played;
    const auto& calls = Audio::Recorded();
    // Walks back from the latest call and lists each id once, leaving out calls of other kinds,
    // until five are found.
    for (auto it = calls.rbegin(); it != calls.rend() && played.size() < 5; ++it)
        if ((it->kind == AudioCallKind::Play || it->kind == AudioCallKind::PlayMusic) &&
            std::find(played.begin(), played.end(), it->id) == played.end())
            played.push_back(it->id);
    std::string saw = played.empty() ? "no sound played" : "only";
    for (size_t i = 0; i < played.size(); ++i) saw += (i ? ", " : " ") + Quoted(played[i]);
    return DriverResult::Fail("sound " + Quoted(id) + " played", saw);
}

DriverResult Driver::ExpectMusic(std::string_view id) const {
    const std::string current = Audio::CurrentMusicId();
    if (current == id) return DriverResult::Pass();
    return DriverResult::Fail("music " + Quoted(id), current.empty() ? "no music" : Quoted(current));
}

DriverResult Driver::Screenshot(const std::string& file) const {
    if (App::SaveScreenshot(file)) return DriverResult::Pass();
    return DriverResult::Fail("a screenshot written to " + Quoted(file), "it fail (see the log)");
}

void Driver::Seed(uint32_t seed) const {
    Random::Seed(seed);
    // The seed goes straight to Random and not through the input events, so a current recorder has
    // to be told of it separately.
    if (SessionRecorder* recorder = SessionRecorder::Current()) recorder->NoteSeed(seed);
}

DriverResult Driver::SetPref(const std::string& key, const StoredValue& value) const {
    auto& prefs = Preferences::Instance();
    // The string case comes last because std::get throws when the variant holds another type;
    // bool, int and float are dealt with before it.
    if (auto b = std::get_if<bool>(&value)) prefs.SetInt(key, *b ? 1 : 0);
    else if (auto i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
    else if (auto f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
    else prefs.SetString(key, std::get<std::string>(value));
    return DriverResult::Pass();
}

DriverResult Driver::SetSave(const std::string& key, const StoredValue& value) const {
    const StorageResult r = SaveFile::Save(settings_.save, key, value);
    if (r) return DriverResult::Pass();
    return DriverResult::Fail(fmt::format("save \"{}\" written", key),
                              fmt::format("{}: {}", StorageStatusName(r.status), r.detail));
}

}  // namespace engine
