#include "engine/core/Timers.h"

#include "engine/core/Time.h"

namespace engine {

Timers& Timers::Instance() {
    static Timers timers;
    return timers;
}

void Timers::After(float seconds, Object* owner, std::function<void()> fn) {
    pending_.push_back({Time::time + double(seconds), owner != nullptr, Handle<Object>(owner), std::move(fn)});
}

void Timers::Tick(double now) {
    // Move due callbacks out first: a callback may add timers.
    ready_.clear();
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due <= now) {
            ready_.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (auto& p : ready_) {
        if (p.hasOwner && !p.owner) continue;  // owner destroyed: drop it
        if (p.fn) p.fn();
    }
    ready_.clear();
}

}  // namespace engine
