#pragma once
// Tracks of named skeletal animations: set one now or queue one after another, with mixing.
//
//   TrackEntry* e = state.SetAnimation(0, "Unlock", false);  // replaces track 0 now
//   e->mixDuration = 0;                                      // no blend from the old one
//   state.AddAnimation(0, "Open", true, 0);                  // after "Unlock" completes
//
// AddAnimation's delay: > 0 starts the entry that many seconds after the previous entry
// started; <= 0 starts it when the previous entry completes (a looping one: its next loop
// end), moved earlier by -delay and by the new entry's mix duration. On an empty track the
// entry waits max(delay, 0) seconds.
// A non-looping entry holds its last pose once complete until something replaces it.
// Callbacks: start (an entry becomes current), complete (each time it reaches its end),
// end (it stops being current: replaced, cleared or followed by its queued next), event
// (a keyed event of its animation). Each fires on the entry and then on the state; they run
// from Update or at the end of SetAnimation/AddAnimation/ClearTrack, never in the middle of
// them, so a callback may set or queue animations itself.
// A TrackEntry pointer stays valid until its end callback has run; entries are then reused.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Event.h"

namespace engine {

class AnimationState;

class TrackEntry {
public:
    const SkeletonAnimationData* animation() const { return animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    // Seconds since it became current (scaled), and the time within its animation.
    float trackTime() const { return trackTime_; }
    float AnimationTime() const;
    // Moves the entry in time without callbacks (for skeletons that follow an animator).
    void SetTrackTime(float seconds) { trackTime_ = seconds; }
    bool IsComplete() const { return trackTime_ >= animation_->duration; }
    TrackEntry* mixingFrom() const { return mixingFrom_; }

    bool loop = false;
    float delay = 0;        // as given to AddAnimation
    float mixDuration = 0;  // seconds of blending from the entry it replaces
    float timeScale = 1;

    Event<TrackEntry&> onStart, onComplete, onEnd;
    Event<TrackEntry&, const SkeletonEventData&> onEvent;

private:
    friend class AnimationState;
    void Reset();
    const SkeletonAnimationData* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0;
    float startAt_ = 0;   // previous entry's track time at which this one starts
    float waitLeft_ = 0;  // first entry of an empty track: seconds still to wait
    float mixTime_ = 0;
    TrackEntry* next_ = nullptr;  // the entry queued after this one
    TrackEntry* mixingFrom_ = nullptr;
    bool started_ = false;
    bool ended_ = false;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // Null (with a warning naming `owner`) for an unknown animation or track.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by dt * timeScale seconds and runs the callbacks due.
    void Update(float dt);
    // Poses the skeleton from the setup pose and every track, lower tracks first.
    void Apply(Skeleton& skeleton);

    float timeScale = 1;
    std::string owner;  // for log lines: the object's path

    Event<TrackEntry&> onStart, onComplete, onEnd;
    Event<TrackEntry&, const SkeletonEventData&> onEvent;

private:
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        TrackEntry* entry;
        const SkeletonEventData* event;
    };
    struct Track {
        TrackEntry* current = nullptr;
        TrackEntry* queue = nullptr;  // first queued entry, chained by next_
    };

    TrackEntry* NewEntry(int track, const SkeletonAnimationData& anim, bool loop);
    const SkeletonAnimationData* Find(int track, std::string_view name) const;
    void MakeCurrent(Track& track, TrackEntry* entry, bool mix);
    void EndEntry(TrackEntry* entry);
    void DisposeQueue(TrackEntry* first);
    void Dispose(TrackEntry* entry);
    void StepTrack(Track& track, float dt);
    void AdvanceEntry(TrackEntry& entry, float dt, bool fireEvents);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> pool_;
    std::vector<TrackEntry*> free_;
    std::vector<TrackEntry*> disposed_;  // returned to free_ once the pending callbacks ran
    std::vector<Pending> pending_;
    std::vector<PartPose> base_;  // scratch for mixing
    bool draining_ = false;
};

}  // namespace engine
