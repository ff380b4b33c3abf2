#pragma once
// Process-wide delayed callbacks that outlive scenes. A callback whose owner is gone is dropped.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Timers {
public:
    static Timers& Instance();
    // Calls fn after `seconds` of game time, unless owner has been destroyed by then.
    // A null owner means the callback belongs to the process.
    void After(float seconds, Object* owner, std::function<void()> fn);
    void Tick(double now);
    int PendingCount() const { return int(pending_.size()); }
    void Clear() { pending_.clear(); }

private:
    struct Pending {
        double due;
        bool hasOwner;
        Handle<Object> owner;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> ready_;
};

}  // namespace engine
