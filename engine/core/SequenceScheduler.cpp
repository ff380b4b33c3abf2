/*
 * Keeps started coroutines in a list and resumes those whose wait is over. Start runs one up to
 * its first suspension; Step later walks the list for a phase, and StepTree goes down to the
 * innermost awaited child. Finished or stopped entries are only marked cancelled, and Sweep
 * destroys them once executing_ is back at zero.
 */
#include "engine/core/SequenceScheduler.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void SequenceScheduler::Start(Component& owner, Sequence sequence) {
    auto h = sequence.Release();
    if (!h) return;
    if (!owner.isActiveAndEnabled()) {
        LogWarning("[World] A sequence can't start on \"" + owner.gameObject().Path() + "\": it is inactive");
        h.destroy();
        return;
    }
    running_.push_back({h, Handle<Component>(&owner), &owner, false});
    const size_t index = running_.size() - 1;
    ++executing_;
    h.resume();
    --executing_;
    // Looked up by index again, because the resumed body may have started others and reallocated
    // running_.
    if (h.done()) running_[index].cancelled = true;
    if (executing_ == 0) Sweep();
}

void SequenceScheduler::Stop(Component& owner) {
    for (auto& s : running_)
        if (s.ownerRaw == &owner) s.cancelled = true;
    if (executing_ == 0) Sweep();
}

void SequenceScheduler::Sweep() {
    if (executing_ > 0) return;
    std::erase_if(running_, [](Running& s) {
        if (!s.cancelled && s.owner) return false;
        Sequence doomed(s.handle);  // destroys the frame and any awaited sub-sequence
        return true;
    });
}

void SequenceScheduler::Clear() {
    ++executing_;
    for (auto& s : running_) s.cancelled = true;
    --executing_;
    Sweep();
    running_.clear();
}

bool SequenceScheduler::StepTree(Sequence::HandleType h, WakePhase phase, size_t index) {
    auto& p = h.promise();
    if (p.child) {
        // A parent stays suspended until its child is done, so its own wait fields aren't tested
        // here.
        if (!StepTree(p.child, phase, index)) return false;
        p.child.destroy();
        p.child = {};
        if (running_[index].cancelled) return false;
        h.resume();
        return h.done();
    }
    if (p.phase != phase || Time::frameCount < p.wakeFrame) return false;
    // The 1e-9 absorbs rounding in the summed clock: a wake time of 2.0 is met at 1.9999999995.
    if (p.wakeTime >= 0 && Time::time + 1e-9 < p.wakeTime) return false;
    if (p.until && !p.until()) return false;
    // The predicate may itself have stopped this sequence.
    if (running_[index].cancelled) return false;
    p.until = nullptr;
    h.resume();
    return h.done();
}

void SequenceScheduler::Step(WakePhase phase) {
    // Sequences started during this pass lie past count and wait for a later Step.
    const size_t count = running_.size();
    ++executing_;
    for (size_t i = 0; i < count; ++i) {
        if (running_[i].cancelled) continue;
        Component* owner = running_[i].owner.Get();
        if (!owner || !owner->isActiveAndEnabled()) {
            running_[i].cancelled = true;
            continue;
        }
        if (StepTree(running_[i].handle, phase, i)) running_[i].cancelled = true;
    }
    --executing_;
    Sweep();
}

}  // namespace engine
