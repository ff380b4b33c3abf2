#pragma once
// `gallery --record FILE`: writes the session as an input script that `--script` replays.
// First the state the run starts from (every preference and save-file value as `pref` and
// `save` lines, taken after a script's own such lines) and `seed`; then the input. A tap on an
// object that can be named (found again by its name, taking a tap at its centre) is written
// as `tap NAME` after a `wait`, a key pressed for one frame as `key NAME`; everything else
// (holds, drags, flicks, hovering, keys held longer) frame by frame as `frame N` groups of
// `press`, `move`, `release` and key edges at screen points, so the replay feeds the same
// events on the same frames. Lines reach the file as each gesture ends, so a crash keeps the
// session up to it. A recorded run steps the game a fixed 1/60 s a frame, as a replay does.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Input.h"

namespace engine {

class SessionRecorder : public FrameDriver {
public:
    // inner: the script playing the run, or null for a player's own run. Null with a reason in
    // error when the file can't be written.
    static std::unique_ptr<SessionRecorder> Create(const std::string& path, std::unique_ptr<FrameDriver> inner,
                                                   std::string& error);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The recording of this run, or null when the run isn't recorded.
    static SessionRecorder* Current();

    // The script so far, with the gesture under way written out as it stands.
    std::string Text() const;
    const std::string& path() const { return path_; }

    // The game's random numbers were seeded (a script's `seed` line): the replay seeds them
    // before the same frame.
    void NoteSeed(uint32_t seed);

    void BeforeServices() override;
    void BeforeBoot() override;
    void BeforeFrame() override;
    void AfterFrame() override;
    void AfterRun() override;
    bool Finished() const override { return inner_ && inner_->Finished(); }
    int ExitStatus() const override { return inner_ ? inner_->ExitStatus() : 0; }

private:
    // What one frame brought, reduced to what changes the game: the pointer (mouse button 0,
    // or the first finger) with moves folded into the edges they lead to, and key edges.
    struct FrameInput {
        long long frame = 0;
        std::vector<InputEvent> events;
        std::vector<uint32_t> seeds;  // seeded before this frame's input
        std::string pressName;        // the object a press on this frame can be written against
        Vec2 pressCentre;             // where the replay presses it
    };

    SessionRecorder(std::string path, std::FILE* file, std::unique_ptr<FrameDriver> inner);
    void OnFrame(const std::vector<InputEvent>& events);
    FrameInput Reduce(const std::vector<InputEvent>& events);
    void NameThePress(FrameInput& input) const;
    void CloseGesture();
    // Lines for frames [from, to) of open_, written frame by frame.
    std::string FrameLines(const std::vector<FrameInput>& frames, long long& cursor, Vec2& pointer) const;
    std::string GapTo(long long frame, long long& cursor) const;
    void Write(const std::string& lines);
    void WarnOnce(const std::string& what);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<FrameDriver> inner_;
    std::string text_;            // everything written
    std::vector<FrameInput> open_;  // the gesture under way
    std::vector<uint32_t> pendingSeeds_;
    long long framesSeen_ = 0;
    long long cursor_ = 0;        // the frame the replay is at when the next written line starts
    Vec2 pointer_;                // where the replay's pointer is then
    Vec2 lastPointer_;            // where the recorded pointer is
    bool held_ = false;           // the pointer is down (as recorded)
    std::set<int> keysHeld_;
    bool started_ = false;
    uint32_t seed_ = 0;
    bool writeFailed_ = false;
    int width_ = 0, height_ = 0;  // the screen when the recording began
    std::set<std::string> warned_;
};

}  // namespace engine
