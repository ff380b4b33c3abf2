#pragma once
// Process-wide delayed callbacks that outlive scenes. A callback whose owner is gone is dropped.
// Components say it for themselves with Component::After.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Timers {
public:
    static Timers& Instance();
    // Calls fn after `seconds` of game time, unless owner has been destroyed by then.
    // A null owner means the callback belongs to the process.
    void After(float seconds, const Object* owner, std::function<void()> fn);
    // Runs the callbacks due by `now`, in the order they were added, and drops those whose
    // owner has died.
    void Tick(double now);
    int PendingCount() const { return int(pending_.size()); }
    void Clear() { pending_.clear(); }

private:
    struct Pending {
        double due = 0;
        std::shared_ptr<ObjectLife> owner;  // null: belongs to the process
        std::function<void()> fn;
        bool OwnerGone() const { return owner && !owner->alive; }
    };
    std::vector<Pending> pending_;
    std::vector<Pending> ready_;
};

}  // namespace engine
