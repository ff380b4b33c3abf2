/*
 * Holds callbacks with a due game time and their owner's life record. Tick moves the due ones to
 * ready_, then calls them. A timer added by a callback lands in pending_ and waits for the next
 * Tick, even with zero delay.
 */
#include "engine/core/Timers.h"

#include "engine/core/Time.h"

namespace engine {

Timers& Timers::Instance() {
    static Timers timers;
    return timers;
}

void Timers::After(float seconds, const Object* owner, std::function<void()> fn) {
    if (!fn) return;
    pending_.push_back({Time::time + double(seconds), owner ? owner->Life() : nullptr, std::move(fn)});
}

void Timers::Tick(double now) {
    // Move due callbacks out first: a callback may add timers.
    ready_.clear();
    // Survivors slide down in order: if only the second of three is due, the third moves to index
    // 1.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        if (p.OwnerGone()) continue;
        if (p.due <= now) ready_.push_back(std::move(p));
        else if (kept++ != i) pending_[kept - 1] = std::move(p);
    }
    pending_.erase(pending_.begin() + long(kept), pending_.end());
    for (auto& p : ready_) {
        if (p.OwnerGone()) continue;  // destroyed by an earlier callback
        p.fn();
    }
    ready_.clear();
}

}  // namespace engine
