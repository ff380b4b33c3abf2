/*
 * Turns the input a running game receives into a script that replays the session, passing its
 * hooks on to an optional inner driver. The calls must come in order: BeforeServices gathers
 * starting values, BeforeBoot writes them with the header and seed and installs the input
 * observer, OnFrame then sees the frames, and AfterRun finishes the file. Events collect in open_
 * until nothing is held, then become script lines. cursor_ is the frame the replay of the text so
 * far would play next, and pointer_ is where its pointer would be, so gaps and releases are worked
 * out against the replay.
 */
#include "engine/automation/Recorder.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include "engine/automation/Driver.h"
#include "engine/automation/Script.h"
#include "engine/automation/ValueText.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScreenLocator.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// Returns a reference so that the constructor and destructor can assign through it; the pointer
// starts null and does not own the recorder.
SessionRecorder*& CurrentRecorder() {
    static SessionRecorder* current = nullptr;
    return current;
}

// The replay steps 1/60 s a frame; so does a recorded run.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Gaps shorter than this are written as waits; longer ones by frame number, which stays exact
// where a long decimal wait could round to the next frame.
constexpr long long kLongestWaitFrames = 60 * 60;

// A word as the script reader reads it back: quoted when it has blanks or quotes in it, or
// when it would read as a keyword.
std::string Word(const std::string& text) {
    // An empty text fails this test too, so it comes out as a pair of quotes instead of vanishing
    // from the line.
    const bool plain = !text.empty() && text.find_first_of(" \t\"\\") == std::string::npos && text != "world" &&
                       text != "screen" && text != "to" && text != "over";
    if (plain) return text;
    std::string out = "\"";
    for (char c : text) {
        // Only the quote and the backslash need escaping inside quotes: a"b becomes "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A script command ends with its line, so text holding a line break can't be written even in
// quotes.
bool OneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

// Plain {} makes fmt write the shortest digits that read back as the same number, so the pixel
// survives the trip through text unrounded.
std::string Point(Vec2 p) { return fmt::format("screen {} {}", p.x, p.y); }

// Converts frames to seconds with trailing zeros cut: 90 frames give "1.500000", then "1.5". The
// six fixed decimals guarantee a point for the trimming to stop at, so 600 frames give "10" and
// not "1".
std::string Seconds(long long frames) {
    std::string s = fmt::format("{:.6f}", double(frames) * kFrameSeconds);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A pref or save line, or empty when the value can't be written so that it reads back the
// same (a line break in it, a float that is not a number).
std::string StateLine(const char* command, const std::string& key, const StoredValue& value) {
    if (!OneLine(key)) return {};
    if (const auto* text = std::get_if<std::string>(&value); text && !OneLine(*text)) return {};
    const std::string line = fmt::format("{} {} {}", command, Word(key), DescribeValue(value));
    std::vector<std::string> errors;
    // Parses the finished line with the script's own reader and compares key and value. This
    // catches values whose text form loses something without listing the cases here.
    const Script back = ParseScript(line, errors);
    if (!errors.empty() || back.preload.size() != 1 || back.preload[0].words[0] != key || back.preload[0].value != value)
        return {};
    return line + "\n";
}

bool Only(const std::vector<InputEvent>& events, Kind kind) { return events.size() == 1 && events[0].kind == kind; }

}  // namespace

SessionRecorder* SessionRecorder::Current() { return CurrentRecorder(); }

// Opening with "w" empties a file already at this path. On failure the caller gets null and the
// reason in error; inner was taken by value, so it is destroyed as well.
std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::string& path, std::unique_ptr<FrameDriver> inner,
                                                         std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "the recording can't be written to \"" + path + "\": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(path, file, std::move(inner)));
}

SessionRecorder::SessionRecorder(std::string path, std::FILE* file, std::unique_ptr<FrameDriver> inner)
    : path_(std::move(path)), file_(file), inner_(std::move(inner)) {
    // The newest recorder becomes the current one, replacing an earlier one without touching it.
    CurrentRecorder() = this;
}

SessionRecorder::~SessionRecorder() {
    // The observer holds a plain pointer to this object, so it must be gone before the members are
    // destroyed.
    Input::SetFrameObserver({});
    if (file_) std::fclose(file_);
    // A recorder made later may have taken the place; it must not be cleared by an older one going
    // away.
    if (CurrentRecorder() == this) CurrentRecorder() = nullptr;
}

// Held until the next OnFrame, which attaches it to that frame; several seeds noted in between
// keep their order.
void SessionRecorder::NoteSeed(uint32_t seed) { pendingSeeds_.push_back(seed); }

void SessionRecorder::WarnOnce(const std::string& what) {
    // The whole message is the key, so the same warning about two different preferences is logged
    // for both.
    if (warned_.insert(what).second) LogWarning("[Record] " + what);
}

// Adds to text_ first, so the in-memory copy stays complete whatever happens to the file. After
// one failed write the file is left alone, which avoids a hole in the middle and an error per
// gesture.
void SessionRecorder::Write(const std::string& lines) {
    if (lines.empty()) return;
    text_ += lines;
    if (!file_ || writeFailed_) return;
    // Flushing after each piece hands it to the system at once, so if the process dies the file
    // still holds what was written so far.
    if (std::fputs(lines.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        writeFailed_ = true;
        LogError("[Record] Writing " + path_ + " failed (" + std::strerror(errno) +
                 "); the developer panel's share view still has the whole recording");
    }
}

void SessionRecorder::BeforeServices() {
    if (inner_) inner_->BeforeServices();
    // The state the run starts from: after a script's own pref and save lines, before any
    // service reads or writes a value.
    std::string state;
    for (const auto& [key, value] : Preferences::Instance().Values()) {
        const std::string line = StateLine("pref", key, value);
        if (line.empty()) WarnOnce("The preference \"" + key + "\" can't be written as a script line; left out");
        state += line;
    }
    StoredValues saved;
    const StorageResult r = SaveFile::LoadAll(SaveSettings{kGameSaveFile}, saved);
    // No save file yet is the normal state of a fresh data folder and gets no warning.
    if (!r && r.status != StorageStatus::NotFound) {
        WarnOnce(std::string("The save file could not be read (") + StorageStatusName(r.status) + ": " + r.detail +
                 "); the recording starts without it");
        state += "# The save file could not be read; the replay starts without one.\n";
    }
    for (const auto& [key, value] : saved) {
        const std::string line = StateLine("save", key, value);
        if (line.empty()) WarnOnce("The save value \"" + key + "\" can't be written as a script line; left out");
        state += line;
    }
    text_ = state;  // written out with the header once the screen is known
}

void SessionRecorder::BeforeBoot() {
    if (inner_) inner_->BeforeBoot();
    width_ = Screen::width;
    height_ = Screen::height;
    const AppOptions& options = App::Options();
    const uint32_t seed = options.hasSeed ? options.seed : Random::kDefaultSeed;
    // Write appends to text_, so the gathered state is taken out first; otherwise it would stand
    // in the text twice, once ahead of the header.
    const std::string state = std::move(text_);
    text_.clear();
    std::string head = fmt::format(
        "# A session of gallery {} recorded at {}x{}, one 1/60 s step a frame; replay it with\n"
        "#   gallery --script FILE --size {}x{}\n"
        "# on a copy of the data folder it started from, or on an empty one.\n",
        App::Version(), width_, height_, width_, height_);
    Write(head + state + fmt::format("seed {}\n", seed));
    seed_ = seed;
    // Installed after the header and seed are written, so no input line can come before them.
    Input::SetFrameObserver([this](const std::vector<InputEvent>& events) { OnFrame(events); });
    LogInfo("[Record] Recording the session to " + path_);
}

void SessionRecorder::BeforeFrame() {
    // The replay's seed line runs before its first frame; so does this one.
    if (!started_) {
        started_ = true;
        // Runs before the inner driver's first BeforeFrame, so random numbers drawn from there on
        // start from the seed named in the recording.
        Random::Seed(seed_);
    }
    if (inner_) inner_->BeforeFrame();
}

void SessionRecorder::AfterFrame() {
    if (inner_) inner_->AfterFrame();
}

// Finishes in a fixed order: the inner driver ends, observing stops, a gesture still open is
// written, and a last wait brings the replay to the same length. With cursor_ at 12 and 72 frames
// seen, that wait is "wait 1".
void SessionRecorder::AfterRun() {
    if (inner_) inner_->AfterRun();
    Input::SetFrameObserver({});
    if (!open_.empty()) {
        // Held to the end: the replay ends with it held too.
        Write(FrameLines(open_, cursor_, pointer_));
        open_.clear();
    }
    Write(GapTo(framesSeen_, cursor_));
    LogInfo(fmt::format("[Record] {} frames recorded to {}", framesSeen_, path_));
    if (file_) std::fclose(file_);
    // Null keeps the destructor from closing the file a second time, and makes a later Write go to
    // text_ alone.
    file_ = nullptr;
}

// Shows the recording so far without disturbing it: FrameLines and GapTo advance the cursor and
// pointer they are given, so they work on copies here and the open gesture stays open.
std::string SessionRecorder::Text() const {
    std::string text = text_;
    long long cursor = cursor_;
    Vec2 pointer = pointer_;
    if (!open_.empty()) text += FrameLines(open_, cursor, pointer);
    return text + GapTo(framesSeen_, cursor) + fmt::format("# (still recording: frame {})\n", framesSeen_);
}

void SessionRecorder::OnFrame(const std::vector<InputEvent>& events) {
    if (Screen::width != width_ || Screen::height != height_)
        WarnOnce(fmt::format("The screen changed from {}x{} to {}x{}: points recorded after it land elsewhere in a "
                             "replay at the first size",
                             width_, height_, Screen::width, Screen::height));
    // Must run before the count goes up: the frame's number is the count of frames seen before it,
    // so numbering matches the driver's, from 0.
    FrameInput input = Reduce(events);
    input.seeds = std::move(pendingSeeds_);
    pendingSeeds_.clear();
    ++framesSeen_;
    // Idle frames are not stored; the frame numbers of their neighbours are enough to write the
    // gap.
    if (input.events.empty() && input.seeds.empty()) return;
    // Looked up now rather than when the gesture closes, because by the release the object may
    // have moved or gone.
    NameThePress(input);
    open_.push_back(std::move(input));
    // A hover, or a press and release within one frame, leaves nothing held and closes at once as
    // a gesture of one frame. Overlapping keys and presses stay in one gesture until the last is
    // let go.
    if (!held_ && keysHeld_.empty()) CloseGesture();
}

// Boils a frame down to key events and a single pointer's moves, presses and releases, in order.
// It also updates held_, keysHeld_ and lastPointer_, which carry over to later frames, so it must
// run exactly once per frame.
SessionRecorder::FrameInput SessionRecorder::Reduce(const std::vector<InputEvent>& events) {
    FrameInput input;
    input.frame = framesSeen_;
    auto& out = input.events;
    for (const InputEvent& e : events) {
        Kind kind = e.kind;
        switch (e.kind) {
            case Kind::KeyDown:
            case Kind::KeyUp:
                if (e.kind == Kind::KeyDown) keysHeld_.insert(int(e.key));
                else keysHeld_.erase(int(e.key));
                out.push_back(e);
                continue;
            case Kind::MouseDown:
            case Kind::MouseUp:
                if (e.button != 0) {
                    WarnOnce("Mouse buttons other than the left one are not recorded");
                    continue;
                }
                break;
            case Kind::MouseMove: break;
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp:
            case Kind::TouchCancel:
                if (e.button != 0) {
                    // For touch events button tells the fingers apart, with 0 the first; later
                    // fingers would otherwise mix into the one recorded pointer.
                    WarnOnce("Fingers after the first are not recorded");
                    continue;
                }
                if (e.kind == Kind::TouchCancel) WarnOnce("A touch the system cancelled is recorded as a release");
                kind = e.kind == Kind::TouchDown ? Kind::MouseDown
                       : e.kind == Kind::TouchMove ? Kind::MouseMove
                                                   : Kind::MouseUp;
                break;
        }
        InputEvent m;
        m.kind = kind;
        m.position = e.position;
        // A move followed by an edge in the same frame changes nothing the edge doesn't.
        const bool afterMove = !out.empty() && out.back().kind == Kind::MouseMove;
        if (kind == Kind::MouseMove) {
            // Moves in a row collapse to the last: (10,10), (20,10), then a press at (20,10)
            // leaves only the press. A key event between two moves keeps them apart.
            if (afterMove) out.back().position = m.position;
            else out.push_back(m);
            continue;
        }
        // Tested before the pending move is dropped, so a move ahead of an ignored edge is kept.
        if (kind == Kind::MouseDown ? held_ : !held_) continue;  // a second press, a release of nothing
        if (afterMove) out.pop_back();
        out.push_back(m);
        held_ = kind == Kind::MouseDown;
    }
    // Hovering where the pointer already was changes nothing.
    if (!out.empty() && out.back().kind == Kind::MouseMove && !held_ && out.back().position == lastPointer_)
        out.pop_back();
    for (const InputEvent& e : out)
        if (e.kind != Kind::KeyDown && e.kind != Kind::KeyUp) lastPointer_ = e.position;
    return input;
}

// The object a press at this frame's first down reaches, when a replay can aim at it by name:
// the name (or path) finds it again, and a press at its centre reaches the same thing.
void SessionRecorder::NameThePress(FrameInput& input) const {
    const InputEvent* down = nullptr;
    for (const InputEvent& e : input.events)
        if (e.kind == Kind::MouseDown) {
            down = &e;
            break;
        }
    // Stays null when the frame has no press; pressName is then left empty and pixels are written
    // instead.
    GameObject* reached = down ? PressTarget(down->position) : nullptr;
    if (!reached) return;
    // Starts at the object reached and climbs through its parents; the first one that passes the
    // checks below gives the name.
    for (Transform* t = &reached->transform(); t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (object.name().empty() || !OneLine(object.name())) continue;
        std::string name = object.name();
        // A name shared by several objects finds just one of them, so the lookup must return this
        // very object; the full path is tried before giving up on it.
        if (Driver::FindObject(name) != &object) {
            name = object.Path();
            if (Driver::FindObject(name) != &object) continue;
        }
        const std::optional<Vec2> centre = ScreenPointOf(object);
        if (!centre || centre->x < 0 || centre->y < 0 || centre->x >= float(Screen::width) ||
            centre->y >= float(Screen::height))
            continue;
        // The centre can be covered by something else, or miss a child the player hit off-centre;
        // then this name would replay a different press.
        if (PressTarget(*centre) != reached) continue;
        GameObject* receiver = PointerReceiver(object, *centre);
        // Whatever would receive the pointer at the centre must belong to the named object, since
        // a press aimed by name can be refused when something else would take it.
        if (receiver && !receiver->transform().IsChildOf(object.transform())) continue;
        input.pressName = name;
        input.pressCentre = *centre;
        return;
    }
}

void SessionRecorder::CloseGesture() {
    std::string lines;
    const auto& g = open_;
    // The short forms cover two frames in one line, which leaves no place for a seed between them,
    // and they fit only when the release comes on the very next frame.
    if (g.size() == 2 && g[1].frame == g[0].frame + 1 && g[0].seeds.empty() && g[1].seeds.empty()) {
        const auto& a = g[0].events;
        const auto& b = g[1].events;
        // One frame down, up on the next where it went down: what `tap` plays.
        if (Only(a, Kind::MouseDown) && Only(b, Kind::MouseUp) && a[0].position == b[0].position &&
            !g[0].pressName.empty()) {
            // With cursor_ at 60 and a press at frame 120 released at 121, this writes "wait 1"
            // and the tap, and cursor_ becomes 122.
            lines = GapTo(g[0].frame, cursor_) + "tap " + Word(g[0].pressName) + "\n";
            cursor_ = g[0].frame + 2;
            // The replay taps the object's centre, not the pixel the player hit, so that is where
            // its pointer is left.
            pointer_ = g[0].pressCentre;
        } else if (Only(a, Kind::KeyDown) && Only(b, Kind::KeyUp) && a[0].key == b[0].key) {
            lines = GapTo(g[0].frame, cursor_) + "key " + ScriptKeyName(a[0].key) + "\n";
            cursor_ = g[0].frame + 2;
        }
    }
    if (lines.empty()) lines = FrameLines(g, cursor_, pointer_);
    // g refers to open_, so the lines must be built before this.
    open_.clear();
    Write(lines);
}

// Writes frames as `frame N` blocks with one line per step, moving cursor and pointer to where the
// replay will be afterwards. No wait is needed before a block, as `frame N` itself waits for its
// frame.
std::string SessionRecorder::FrameLines(const std::vector<FrameInput>& frames, long long& cursor, Vec2& pointer) const {
    std::string out;
    bool namedPress = false;  // the press under way was written against a name
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameInput& f = frames[i];
        if (!f.seeds.empty()) {
            // `frame N` alone waits for frame N; the seed lines then run just before it.
            out += GapTo(f.frame, cursor);
            if (cursor < f.frame) {
                out += fmt::format("frame {}\n", f.frame);
                cursor = f.frame;
            }
            for (uint32_t seed : f.seeds) out += fmt::format("seed {}\n", seed);
        }
        // Seed lines take no frame of their own, so a frame with seeds alone leaves the cursor on
        // it.
        if (f.events.empty()) continue;
        out += fmt::format("frame {}\n", f.frame);
        cursor = f.frame + 1;
        bool firstDown = true;
        for (size_t j = 0; j < f.events.size(); ++j) {
            const InputEvent& e = f.events[j];
            switch (e.kind) {
                case Kind::MouseDown: {
                    // By name only where the press stays put until its release: the replay
                    // presses the centre, and any move from there would go astray.
                    bool still = firstDown && !f.pressName.empty();
                    bool released = false;
                    // Looks ahead from just after the press, then from the start of each later
                    // frame, until the release. A press at (400,300) released there is named; a
                    // move in between, or a release at (402,300), makes it a pixel press. One with
                    // no release yet is also written in pixels.
                    for (size_t fi = i, ej = j + 1; still && !released && fi < frames.size(); ++fi, ej = 0)
                        for (; ej < frames[fi].events.size(); ++ej) {
                            const InputEvent& later = frames[fi].events[ej];
                            if (later.kind == Kind::MouseMove) still = false;
                            if (later.kind == Kind::MouseUp) {
                                still = still && later.position == e.position;
                                released = true;
                                break;
                            }
                        }
                    namedPress = still && released;
                    firstDown = false;
                    if (namedPress) {
                        out += "press " + Word(f.pressName) + "\n";
                        pointer = f.pressCentre;
                    } else {
                        out += "press " + Point(e.position) + "\n";
                        pointer = e.position;
                    }
                    break;
                }
                case Kind::MouseMove:
                    out += "move " + Point(e.position) + "\n";
                    pointer = e.position;
                    break;
                case Kind::MouseUp:
                    // After a named press the replay's pointer is at the centre, so a bare release
                    // lets go there; giving the recorded pixel would turn the press into a small
                    // drag.
                    if (namedPress || e.position == pointer) {
                        out += "release\n";
                    } else {
                        out += "release " + Point(e.position) + "\n";
                        pointer = e.position;
                    }
                    namedPress = false;
                    break;
                case Kind::KeyDown:
                case Kind::KeyUp:
                    out += fmt::format("key {} {}\n", ScriptKeyName(e.key), e.kind == Kind::KeyDown ? "down" : "up");
                    break;
                default: break;
            }
        }
    }
    return out;
}

// Returns the line that brings the replay from cursor to frame and moves cursor along; when there
// is no gap it returns nothing and leaves cursor alone. From 12 to 42 gives "wait 0.5"; a gap of
// 3599 frames is still a wait, and 3600 becomes a `frame` line.
std::string SessionRecorder::GapTo(long long frame, long long& cursor) const {
    const long long frames = frame - cursor;
    if (frames <= 0) return {};
    cursor = frame;
    if (frames < kLongestWaitFrames) return "wait " + Seconds(frames) + "\n";
    return fmt::format("frame {}\n", frame);
}

}  // namespace engine
