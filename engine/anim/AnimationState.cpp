/*
 * Plays skeletal animations on tracks and turns their state into a pose. Setting or queuing an
 * animation takes an entry from a pool, and a step moves entries on in time, blends replaced ones
 * out and brings queued ones in. None of this calls listeners directly: it appends to one pending
 * list, which Drain delivers once the tracks are consistent again. Entries no longer needed are
 * recycled after that delivery, so pending callbacks can still use them. Posing is separate and
 * just reads the times and mixes that the last step left behind.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Null tells BlendBack that the new animation has no timelines at all for this part.
const PoseTimelines* PartTimelines(const SkeletonAnimationData& anim, int part) {
    for (const auto& [index, t] : anim.parts)
        if (index == part) return &t;
    return nullptr;
}

// Moves `pose` towards the timelines' values at `time` by `weight` (1 = replace).
void BlendTowards(PartPose& pose, const PoseTimelines& t, float time, float weight) {
    if (!t.offset.empty()) pose.offset = Vec2::Lerp(pose.offset, SampleKeys(t.offset, time, t.step), weight);
    if (!t.scale.empty()) pose.scale = Vec2::Lerp(pose.scale, SampleKeys(t.scale, time, t.step), weight);
    if (!t.rotation.empty()) pose.rotation = Lerp(pose.rotation, SampleKeys(t.rotation, time, t.step), weight);
    if (!t.alpha.empty()) pose.alpha = Lerp(pose.alpha, SampleKeys(t.alpha, time, t.step), weight);
    // Frames can't be blended, so the new animation's frame shows from the start of a mix,
    // whatever the weight.
    if (!t.frames.empty()) pose.frame = SampleFrames(t.frames, time);
}

// Channels the old animation keys and the new one doesn't drift back to `base` while mixing.
void BlendBack(PartPose& pose, const PoseTimelines& from, const PoseTimelines* to, const PartPose& base, float weight) {
    if (!from.offset.empty() && (!to || to->offset.empty())) pose.offset = Vec2::Lerp(pose.offset, base.offset, weight);
    if (!from.scale.empty() && (!to || to->scale.empty())) pose.scale = Vec2::Lerp(pose.scale, base.scale, weight);
    if (!from.rotation.empty() && (!to || to->rotation.empty())) pose.rotation = Lerp(pose.rotation, base.rotation, weight);
    if (!from.alpha.empty() && (!to || to->alpha.empty())) pose.alpha = Lerp(pose.alpha, base.alpha, weight);
    // A frame can't drift back either, so the old one is held until the weight reaches 1.
    if (!from.frames.empty() && (!to || to->frames.empty()) && weight >= 1) pose.frame = base.frame;
}

}  // namespace

// With a duration of 2 and a track time of 5, a looping entry is at 1 and a non-looping one is
// held at 2. Looping relies on a duration above zero, as fmod by zero gives NaN.
float TrackEntry::AnimationTime() const {
    const float d = animation_->duration;
    if (!loop) return std::min(trackTime_, d);
    return std::fmod(trackTime_, d);
}

// Entries are reused, so listeners must go too, or the next user of the entry would trigger the
// previous user's callbacks.
void TrackEntry::Reset() {
    onStart.RemoveAllListeners();
    onComplete.RemoveAllListeners();
    onEnd.RemoveAllListeners();
    onEvent.RemoveAllListeners();
    animation_ = nullptr;
    track_ = 0;
    trackTime_ = startAt_ = waitLeft_ = mixTime_ = 0;
    next_ = mixingFrom_ = nullptr;
    started_ = ended_ = false;
    loop = false;
    delay = mixDuration = 0;
    timeScale = 1;
}

AnimationState::AnimationState() = default;
AnimationState::~AnimationState() = default;

// Tracks are cleared while the old data is still held, because entries point straight at its
// animations and end callbacks may read them.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    data_ = std::move(data);
}

const SkeletonAnimationData* AnimationState::Find(int track, std::string_view name) const {
    if (track < 0 || track >= kMaxTracks) {
        LogWarning("[AnimationState] " + owner + ": track " + std::to_string(track) + " is out of range");
        return nullptr;
    }
    const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim)
        LogWarning("[AnimationState] " + owner + ": no animation \"" + std::string(name) + "\"" +
                   (data_ ? " in " + data_->path : ""));
    return anim;
}

TrackEntry* AnimationState::NewEntry(int track, const SkeletonAnimationData& anim, bool loop) {
    TrackEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        // The pool owns entries through unique_ptr, so their addresses stay the same when the
        // vector grows.
        pool_.push_back(std::make_unique<TrackEntry>());
        e = pool_.back().get();
    }
    e->Reset();
    e->animation_ = &anim;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = data_ ? data_->defaultMix : 0;
    // This may move the Track objects, so callers must take their Track reference after NewEntry,
    // not before.
    if (int(tracks_.size()) <= track) tracks_.resize(size_t(track) + 1);
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimationData* anim = Find(track, name);
    if (!anim) return nullptr;
    TrackEntry* e = NewEntry(track, *anim, loop);
    Track& t = tracks_[size_t(track)];
    // Queued entries never started, so they are dropped without an end callback.
    DisposeQueue(t.queue);
    t.queue = nullptr;
    MakeCurrent(t, e, true);
    Drain();
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationData* anim = Find(track, name);
    if (!anim) return nullptr;
    TrackEntry* e = NewEntry(track, *anim, loop);
    e->delay = delay;
    Track& t = tracks_[size_t(track)];
    // The new entry is timed against the last one queued, or against the current one if nothing is
    // queued. With neither, it waits on its own countdown.
    TrackEntry* last = t.queue;
    while (last && last->next_) last = last->next_;
    TrackEntry* previous = last ? last : t.current;
    if (!previous) {
        e->waitLeft_ = std::max(delay, 0.f);
        if (e->waitLeft_ > 0) t.queue = e;
        else MakeCurrent(t, e, true);
    } else {
        if (delay > 0) {
            e->startAt_ = delay;
        } else {
            // Finds when the previous entry next ends, in its own track time. Looping with
            // duration 2 at track time 5 gives 2 * (1 + 2) = 6, and a mix of 0.5 with no delay
            // then starts the new entry at 5.5. A finished non-looping entry ends "now", so the
            // new one is due at the next step. mixDuration is still the default here, and changing
            // it later doesn't move startAt_.
            const float d = previous->animation_->duration;
            const float end = previous->loop ? d * (1 + std::floor(previous->trackTime_ / d))
                                             : std::max(d, previous->trackTime_);
            e->startAt_ = std::max(0.f, end + delay - e->mixDuration);
        }
        if (last) last->next_ = e;
        else t.queue = e;
    }
    Drain();
    return e;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= int(tracks_.size())) return nullptr;
    return tracks_[size_t(track)].current;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= int(tracks_.size())) return;
    Track& t = tracks_[size_t(track)];
    DisposeQueue(t.queue);
    t.queue = nullptr;
    if (TrackEntry* cur = t.current) {
        t.current = nullptr;
        // The entry being mixed out had its end queued when it was replaced, so it is just
        // recycled.
        if (cur->mixingFrom_) Dispose(cur->mixingFrom_);
        cur->mixingFrom_ = nullptr;
        cur->next_ = nullptr;
        EndEntry(cur);
        Dispose(cur);
    }
    // Comes after the last use of t, since a callback may add a track and move the Track objects.
    Drain();
}

void AnimationState::ClearTracks() {
    // The size is read again on each pass because end callbacks may add tracks.
    for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
}

// Makes e current and hands the old entry to it as the one to blend from. Mixes don't chain: if B
// is still blending in from A when C replaces it, A is dropped and C blends from B at full weight.
void AnimationState::MakeCurrent(Track& t, TrackEntry* e, bool mix) {
    TrackEntry* old = t.current;
    t.current = e;
    e->next_ = nullptr;
    e->started_ = true;
    e->mixTime_ = 0;
    e->mixingFrom_ = nullptr;
    if (old) {
        // The old entry keeps posing only while the new one blends in.
        if (old->mixingFrom_) Dispose(old->mixingFrom_);
        old->mixingFrom_ = nullptr;
        EndEntry(old);
        // Kept even with no mix duration yet: callers may set it right after SetAnimation.
        if (mix) e->mixingFrom_ = old;
        else Dispose(old);
    }
    // Queued after the old entry's end, so listeners hear the end before the start.
    pending_.push_back({Kind::Start, e, nullptr});
}

void AnimationState::EndEntry(TrackEntry* e) {
    if (e->ended_) return;
    e->ended_ = true;
    pending_.push_back({Kind::End, e, nullptr});
}

void AnimationState::DisposeQueue(TrackEntry* first) {
    for (TrackEntry* e = first; e;) {
        // Read first, because the link is cleared before the entry is recycled.
        TrackEntry* next = e->next_;
        e->next_ = nullptr;
        Dispose(e);
        e = next;
    }
}

// An entry listed twice would enter free_ twice and later be handed out to two users at once.
void AnimationState::Dispose(TrackEntry* e) {
    for (TrackEntry* d : disposed_)
        if (d == e) return;
    disposed_.push_back(e);
}

void AnimationState::AdvanceEntry(TrackEntry& e, float dt, bool fireEvents) {
    const float before = e.trackTime_;
    e.trackTime_ += dt * e.timeScale;
    const float after = e.trackTime_;
    // A paused or backward step moves the time but queues nothing.
    if (!fireEvents || after <= before) return;
    const float d = e.animation_->duration;
    // Each step covers (before, after]; a loop's first instant belongs to the step it falls in,
    // and the very first step also takes time 0.
    auto fire = [&](float lo, float hi, bool withStart) {
        for (const auto& ev : e.animation_->events)
            if ((ev.time > lo || (withStart && ev.time == lo)) && ev.time <= hi)
                pending_.push_back({Kind::Event, &e, &ev});
    };
    if (!e.loop) {
        // Already past the end in an earlier step, so complete is not queued again while the last
        // pose is held.
        if (before >= d) return;
        fire(before, std::min(after, d), before == 0);
        if (after >= d) pending_.push_back({Kind::Complete, &e, nullptr});
        return;
    }
    // Walks the loops that the step touches. With duration 1, going from 0.75 to 2.25 covers
    // (0.75, 1], then [0, 1], then [0, 0.25], and queues complete twice.
    long loop = long(std::floor(before / d));
    const long lastLoop = long(std::floor(after / d));
    if (lastLoop - loop > 4) loop = lastLoop - 4;  // a huge step must not flood the queue
    for (; loop <= lastLoop; ++loop) {
        const float start = float(loop) * d;
        const bool withStart = before < start || (before == 0 && start == 0);
        const float lo = std::max(before, start) - start;
        const float hi = std::min(after, start + d) - start;
        // A step ending exactly on a loop boundary has lo == hi == 0 in the new loop. withStart
        // lets it fire the events at time 0, and the next step, starting on the boundary, doesn't
        // repeat them.
        if (hi < lo || (hi == lo && !withStart)) continue;
        fire(lo, hi, withStart);
        if (after >= start + d && before < start + d) pending_.push_back({Kind::Complete, &e, nullptr});
    }
}

// Moves one track by dt, which Update has already scaled. It runs no callbacks, so the Track
// reference stays valid throughout.
void AnimationState::StepTrack(Track& t, float dt) {
    if (!t.current) {
        TrackEntry* first = t.queue;
        if (!first) return;
        first->waitLeft_ -= dt;
        if (first->waitLeft_ > 0) return;
        t.queue = first->next_;
        // The entry starts at time 0 and first advances in the next step; time beyond the wait
        // isn't carried over.
        MakeCurrent(t, first, true);
        return;
    }
    TrackEntry* cur = t.current;
    if (TrackEntry* from = cur->mixingFrom_) {
        // The old entry keeps moving while it fades, but its events and completes stay silent.
        AdvanceEntry(*from, dt, false);
        cur->mixTime_ += dt;
        if (cur->mixTime_ >= cur->mixDuration) {  // a zero mix ends on the first step
            cur->mixingFrom_ = nullptr;
            Dispose(from);
        }
    }
    AdvanceEntry(*cur, dt, true);
    // Queued entries whose start has come, carrying the time past it into the new one.
    for (int guard = 0; guard < 8 && t.queue && cur->trackTime_ >= t.queue->startAt_; ++guard) {
        TrackEntry* next = t.queue;
        // Must come before MakeCurrent, which clears next_ and would lose the rest of the queue.
        t.queue = next->next_;
        // Turns track time back into unscaled seconds: at 1.5 with a start of 1.0 and a timeScale
        // of 2, 0.25 s carry over, and the new entry applies its own timeScale. The lower bound
        // avoids dividing by zero.
        const float over = (cur->trackTime_ - next->startAt_) / std::max(cur->timeScale, 1e-6f);
        MakeCurrent(t, next, true);
        AdvanceEntry(*next, over, true);
        cur = next;
    }
}

void AnimationState::Update(float dt) {
    dt *= timeScale;
    for (auto& t : tracks_) StepTrack(t, dt);
    // Waits until all tracks have stepped, since a callback that sets an animation may resize
    // tracks_ during the loop above.
    Drain();
}

void AnimationState::Drain() {
    // A call from inside a callback returns here, and the outer loop picks up what it queued.
    if (draining_) return;
    draining_ = true;
    // Callbacks may push more; they run in this same pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Copied, because a callback may grow pending_ and move its elements.
        const Pending p = pending_[i];
        TrackEntry& e = *p.entry;
        switch (p.kind) {
        case Kind::Start: e.onStart.Invoke(e); onStart.Invoke(e); break;
        case Kind::Complete: e.onComplete.Invoke(e); onComplete.Invoke(e); break;
        case Kind::End: e.onEnd.Invoke(e); onEnd.Invoke(e); break;
        case Kind::Event: e.onEvent.Invoke(e, *p.event); onEvent.Invoke(e, *p.event); break;
        }
    }
    pending_.clear();
    // Reset waits until the whole list has been delivered, as several pending callbacks may refer
    // to the same entry.
    for (TrackEntry* e : disposed_) {
        e->Reset();
        free_.push_back(e);
    }
    disposed_.clear();
    draining_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Starting afresh each time keeps blends from building up from one call to the next.
    skeleton.SetToSetupPose();
    auto& parts = skeleton.parts();
    PartPose& figure = skeleton.figure();
    for (const auto& t : tracks_) {
        const TrackEntry* cur = t.current;
        if (!cur) continue;
        const SkeletonAnimationData& to = *cur->animation_;
        const float toTime = cur->AnimationTime();
        const TrackEntry* from = cur->mixingFrom_;
        if (!from) {
            BlendTowards(figure, to.figure, toTime, 1);
            for (const auto& [index, timelines] : to.parts)
                if (index < int(parts.size())) BlendTowards(parts[size_t(index)], timelines, toTime, 1);
            continue;
        }
        // 0.1 s into a mix of 0.4 s gives 0.25. With no mix duration the new animation counts
        // fully, even before the first step has dropped the old entry.
        const float alpha = cur->mixDuration > 0 ? Clamp01(cur->mixTime_ / cur->mixDuration) : 1.f;
        const SkeletonAnimationData& old = *from->animation_;
        const float fromTime = from->AnimationTime();
        // Taken after the lower tracks have posed, so a channel that fades out returns to their
        // pose, not to the setup pose.
        base_.assign(parts.begin(), parts.end());
        const PartPose figureBase = figure;
        // The old animation goes on in full, then the new one pulls it over by alpha: 10 towards
        // 20 at 0.25 gives 12.5. A channel that just the old one keys goes from 10 back towards a
        // base of 0, giving 7.5. The parts below follow the same order.
        BlendTowards(figure, old.figure, fromTime, 1);
        BlendTowards(figure, to.figure, toTime, alpha);
        BlendBack(figure, old.figure, &to.figure, figureBase, alpha);
        for (const auto& [index, timelines] : old.parts)
            if (index < int(parts.size())) BlendTowards(parts[size_t(index)], timelines, fromTime, 1);
        for (const auto& [index, timelines] : to.parts)
            if (index < int(parts.size())) BlendTowards(parts[size_t(index)], timelines, toTime, alpha);
        for (const auto& [index, timelines] : old.parts)
            if (index < int(parts.size()))
                BlendBack(parts[size_t(index)], timelines, PartTimelines(to, index), base_[size_t(index)], alpha);
    }
}

}  // namespace engine
