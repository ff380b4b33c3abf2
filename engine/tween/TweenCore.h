#pragma once
// Inside the tween system: what one tween drives and where it is. Game code uses Tween.h.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {

// Reads the start value once and then applies eased progress (0 = start, 1 = end; curves
// such as back and elastic go a little past either end).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Capture(bool relative) = 0;
    virtual void Apply(float eased) = 0;

    // Drivers come and go with every tween (game code starts one a frame, some of it): their
    // storage is kept and handed out again instead of going back to the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

struct TweenCore {
    uint32_t generation = 1;
    bool inUse = false;

    std::unique_ptr<TweenDriver> driver;
    Handle<Object> target;      // what the tween dies with (may be empty)
    bool hasTarget = false;
    Handle<GameObject> subject;  // the object it moves, for object operations
    Handle<GameObject> link;     // SetLink: found under it and dies with it
    bool hasLink = false;
    std::string id;

    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    std::function<void()> onUpdate, onComplete, onRewind, onStepComplete;

    bool started = false;  // start values read
    bool playing = true;
    bool backwards = false;
    bool complete = false;
    bool killed = false;
    float delayElapsed = 0;
    float position = 0;  // seconds into the current loop
    int completedLoops = 0;
    uint32_t epoch = 0;  // bumped by every control call, so a callback's change stops the step

    // An object waiting for its end-of-frame destroy counts as gone already.
    bool TargetGone() const {
        if (hasTarget && !target) return true;
        if (hasLink && (!link || link->isDestroyPending())) return true;
        const GameObject* s = subject.Get();
        return s && s->isDestroyPending();
    }
    bool BelongsTo(const GameObject& object) const {
        return subject.Get() == &object || (hasLink && link.Get() == &object);
    }
};

}  // namespace engine
