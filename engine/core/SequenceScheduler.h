#pragma once
// Runs the timed sequences (coroutines) that components start. A sequence belongs to its
// owner: it stops when the owner is disabled or destroyed. Sequences wake in the frame's
// sequence phase or at the end of the frame, as they asked (see Sequence.h).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence up to its first wait; refused (with a warning) on an inactive owner.
    void Start(Component& owner, Sequence sequence);
    void Stop(Component& owner);
    // Resumes every sequence whose wait is over in this phase.
    void Step(WakePhase phase);
    // Frees the sequences that finished or were stopped (never while one is running).
    void Sweep();
    void Clear();
    int count() const { return int(running_.size()); }

private:
    struct Running {
        Sequence::HandleType handle;
        Handle<Component> owner;
        const Component* ownerRaw;
        bool cancelled;
    };
    bool StepTree(Sequence::HandleType h, WakePhase phase, size_t index);

    std::vector<Running> running_;
    int executing_ = 0;  // sequences being resumed right now (they may start or stop others)
};

}  // namespace engine
