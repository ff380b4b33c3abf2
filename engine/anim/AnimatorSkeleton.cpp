/*
 * Drives a skeleton from the Animator on the same object, one step at a time. A step looks at the
 * animator's current state, starts that state's animation on track 0 if the state was newly
 * entered, then moves the track by the difference between the animator's time and its own before
 * posing the skeleton.
 */
#include "engine/anim/AnimatorSkeleton.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

// Registered beside SkeletonAnimation, which shares its fields.

void AnimatorSkeleton::StepAnimation(float) {
    Animator* animator = animator_.Get();
    if (!animator) {
        animator = GetComponent<Animator>();
        animator_ = Handle<Animator>(animator);
        if (!animator) {
            if (!following_) LogWarning("[Skeleton] " + state_.owner + ": AnimatorSkeleton needs an Animator");
            following_ = true;  // said once
            return;
        }
    }
    const ControllerData* data = animator->data();
    const int s = animator->GetCurrentStateIndex();
    if (!data || s < 0 || !skeleton_.data()) return;
    const StateDef& def = data->states[size_t(s)];
    // Comparing entries rather than state indices also restarts the animation when the same state
    // is entered again.
    if (!following_ || animator->stateEntries() != entries_) {
        following_ = true;
        entries_ = animator->stateEntries();
        state_.timeScale = 1;
        if (TrackEntry* e = state_.SetAnimation(0, def.animation, def.loop)) e->SetTrackTime(0);
    }
    if (TrackEntry* e = state_.GetCurrent(0)) {
        const float time = animator->GetCurrentStateNormalizedTime() * data->ClipLength(s);
        e->timeScale = 1;
        const float delta = time - e->trackTime();
        if (delta >= 0) {
            state_.Update(delta);
        } else {
            // Time ran backwards, so the track is placed directly instead of being advanced by a
            // negative step.
            e->SetTrackTime(time);
            state_.Update(0);
        }
    } else {
        state_.Update(0);
    }
    state_.Apply(skeleton_);
}

}  // namespace engine
