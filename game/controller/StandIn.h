#pragma once
// The long-lived managers are never null. Where the live one is not loaded (a scene opened on
// its own, a fixture without the persistent scenes), callers reach a stand-in of the same class
// that belongs to no scene. What the stand-in does instead is the manager's own choice (requests
// dropped, or run state kept for the run); the log says once that it is in use.
#include <string>

#include "engine/base/Log.h"

namespace Amberlane {

template <class T>
class StandIn {
public:
    // The live manager when there is one, else the stand-in; `what` says what the stand-in does.
    static T& Or(T* live, const char* name, const char* what) {
        if (live) return *live;
        // Never destroyed: objects torn down at exit may still reach it.
        static T* const standIn = [&] {
            engine::LogWarning(std::string("[") + name + "] None loaded; " + what);
            standIn_ = new T();
            return standIn_;
        }();
        return *standIn;
    }
    static bool Is(const T* t) { return t != nullptr && t == standIn_; }

private:
    static inline T* standIn_ = nullptr;
};

}  // namespace Amberlane
