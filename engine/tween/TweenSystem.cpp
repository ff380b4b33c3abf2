/*
 * Owns the pooled tweens and moves them each frame. Create takes a free slot and lists it in
 * active_; OnAnimate runs Step on the live ones, which spends the delay, captures start values
 * through Start, and lets Advance move the position, apply it and fire callbacks. Control calls
 * such as Pause or Restart change the same state and raise epoch, which tells an Advance already
 * in progress to stop. Killing only sets a flag, and Sweep frees the slot later, so tweens can die
 * while a loop is walking active_.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {

// A zero-length tween still has to pass through its end once.
constexpr float kShortestDuration = 1e-4f;
// Enough loop ends in one step for any real frame; stops a runaway on tiny durations.
constexpr int kMaxLoopEndsPerStep = 1000;

// A null target gives null, since dynamic_cast passes null through.
GameObject* ObjectOf(Object* target) {
    if (auto* o = dynamic_cast<GameObject*>(target)) return o;
    if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject();
    return nullptr;
}

bool AtStart(const TweenCore& t) { return !t.started || (t.position <= 0.f && t.completedLoops == 0); }

}  // namespace

TweenSystem& TweenSystem::Instance() {
    static TweenSystem system;
    return system;
}

namespace {
// Free blocks of driver storage by size class (kDriverGrain bytes each), linked through
// their first bytes; larger drivers use the heap.
constexpr std::size_t kDriverGrain = 32, kDriverClasses = 8;

// Sizes of 1 to 32 bytes use list 0, 33 to 64 list 1, and so on up to 256 in list 7. The size must
// lie within 1 to 256, which both callers check first. The reference lets them relink the head.
void*& FreeDrivers(std::size_t size) {
    static void* heads[kDriverClasses] = {};
    return heads[(size - 1) / kDriverGrain];
}
}  // namespace

void* TweenDriver::operator new(std::size_t size) {
    if (size == 0 || size > kDriverGrain * kDriverClasses) return ::operator new(size);
    void*& head = FreeDrivers(size);
    // Rounded up to the full class size, 40 to 64 for instance, so that the block can later serve
    // any driver of its class.
    if (!head) return ::operator new((size + kDriverGrain - 1) / kDriverGrain * kDriverGrain);
    void* block = head;
    head = *static_cast<void**>(block);
    return block;
}

// Blocks of pooled sizes are kept for reuse and not given back to the heap. The size test must
// match the one in operator new, or a block would go back to the wrong place.
void TweenDriver::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (size == 0 || size > kDriverGrain * kDriverClasses) {
        ::operator delete(p);
        return;
    }
    void*& head = FreeDrivers(size);
    *static_cast<void**>(p) = head;
    head = p;
}

TweenSystem::TweenSystem() = default;

Tween TweenSystem::Create(std::unique_ptr<TweenDriver> driver, Object* target, GameObject* subject,
                          float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        // Each core has its own allocation, so references held during a callback stay valid when a
        // new tween makes slots_ grow.
        slots_.push_back(std::make_unique<TweenCore>());
    }
    TweenCore& t = *slots_[index];
    t.inUse = true;
    t.driver = std::move(driver);
    t.hasTarget = target != nullptr;
    t.target = Handle<Object>(target);
    t.subject = Handle<GameObject>(subject ? subject : ObjectOf(target));
    // ApplyAt divides by duration, so it must stay above zero.
    t.duration = std::max(duration, kShortestDuration);
    active_.push_back(index);
    return Tween(index, t.generation);
}

// The generation check rejects handles to an earlier tween in a reused slot. A killed tween is
// already unknown here before Sweep runs.
TweenCore* TweenSystem::Find(const Tween& tween) {
    if (tween.generation_ == 0 || tween.index_ >= slots_.size()) return nullptr;
    TweenCore& t = *slots_[tween.index_];
    if (!t.inUse || t.killed || t.generation != tween.generation_) return nullptr;
    return &t;
}

void TweenSystem::Fire(TweenCore& t, std::function<void()> TweenCore::*callback) {
    if (!(t.*callback)) return;
    // Moved out while it runs, so a callback that replaces it does not pull it from under itself.
    std::function<void()> fn = std::move(t.*callback);
    // A moved-from std::function has an unspecified state; clearing it makes the test after the
    // call reliable.
    t.*callback = nullptr;
    fn();
    if (!(t.*callback)) t.*callback = std::move(fn);
}

bool TweenSystem::Start(TweenCore& t) {
    if (t.TargetGone()) {
        t.killed = true;
        return false;
    }
    if (!t.started) {
        // Capture runs once in a tween's life, so a restart replays from the same captured values.
        t.started = true;
        t.driver->Capture(t.relative);
    }
    return true;
}

bool TweenSystem::ApplyAt(TweenCore& t) {
    if (t.TargetGone()) {
        t.killed = true;
        return false;
    }
    float progress = std::clamp(t.position / t.duration, 0.f, 1.f);
    // Odd yoyo loops run mirrored: a quarter of the way into the second loop, 0.25 becomes 0.75.
    // Easing sees the mirrored value, so the way back retraces the way out.
    if (t.loopType == LoopType::Yoyo && (t.completedLoops % 2) == 1) progress = 1.f - progress;
    t.driver->Apply(EaseValue(t.ease, progress));
    return true;
}

void TweenSystem::Step(TweenCore& t, float dt) {
    if (!t.playing) return;
    if (t.TargetGone()) {
        t.killed = true;
        return;
    }
    if (!t.backwards && t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        // Time beyond the delay goes into motion: delay 0.5 with 0.4 elapsed and dt 0.2 leaves 0.1
        // to advance.
        dt = t.delayElapsed - t.delay;
        t.delayElapsed = t.delay;
    }
    if (!Start(t)) return;
    Advance(t, dt);
}

void TweenSystem::Advance(TweenCore& t, float dt) {
    // If a callback kills the tween or makes a control call that raises epoch, the rest of this
    // step is dropped, since position and direction may have changed under the loop.
    const uint32_t epoch = t.epoch;
    auto interrupted = [&] { return t.killed || t.epoch != epoch; };
    // Each pass handles at most one loop end and hands on the leftover time. An endless tween of
    // duration 0.1 given dt 0.25 passes two ends and stops at 0.05 in the third loop.
    for (int ends = 0; ends < kMaxLoopEndsPerStep; ++ends) {
        if (!t.backwards) {
            t.position += dt;
            if (t.position < t.duration) {
                if (ApplyAt(t)) Fire(t, &TweenCore::onUpdate);
                return;
            }
            dt = t.position - t.duration;
            t.position = t.duration;
            if (!ApplyAt(t)) return;
            // Negative loops never end. completedLoops is not raised on the last loop and stays at
            // loops - 1, which keeps the yoyo direction right for the resting pose and for playing
            // backwards.
            const bool last = t.loops >= 0 && t.completedLoops + 1 >= t.loops;
            if (last) {
                t.complete = true;
                t.playing = false;
                Fire(t, &TweenCore::onUpdate);
                if (interrupted()) return;
                Fire(t, &TweenCore::onStepComplete);
                if (interrupted()) return;
                Fire(t, &TweenCore::onComplete);
                // A completion callback may have restarted it; then it lives on.
                if (!interrupted() && t.complete && t.autoKill) t.killed = true;
                return;
            }
            Fire(t, &TweenCore::onStepComplete);
            if (interrupted()) return;
            ++t.completedLoops;
            t.position = 0;
        } else {
            t.position -= dt;
            if (t.position > 0.f) {
                if (ApplyAt(t)) Fire(t, &TweenCore::onUpdate);
                return;
            }
            dt = -t.position;
            t.position = 0;
            if (!ApplyAt(t)) return;
            // Backward play ends at the start of the first loop; with loops still behind it, the
            // tween enters the previous one from its end.
            if (t.completedLoops == 0) {
                t.playing = false;
                Fire(t, &TweenCore::onUpdate);
                if (interrupted()) return;
                Fire(t, &TweenCore::onRewind);
                return;
            }
            Fire(t, &TweenCore::onStepComplete);
            if (interrupted()) return;
            --t.completedLoops;
            t.position = t.duration;
        }
    }
}

void TweenSystem::Play(TweenCore& t) {
    // A finished tween needs Restart, Rewind or PlayBackwards before it can move again.
    if (t.complete && !t.backwards) return;
    if (t.backwards && AtStart(t)) return;
    ++t.epoch;
    t.playing = true;
}

void TweenSystem::Pause(TweenCore& t) {
    ++t.epoch;
    t.playing = false;
}

void TweenSystem::Restart(TweenCore& t, bool includeDelay) {
    ++t.epoch;
    // Read before the reset below, since onRewind is due only if the tween had left its start.
    const bool moved = !AtStart(t);
    t.position = 0;
    t.completedLoops = 0;
    t.complete = false;
    t.backwards = false;
    t.playing = true;
    t.delayElapsed = includeDelay ? 0.f : t.delay;
    if (t.started && !ApplyAt(t)) return;
    if (moved) Fire(t, &TweenCore::onRewind);
}

void TweenSystem::Rewind(TweenCore& t) {
    ++t.epoch;
    const bool moved = !AtStart(t);
    t.position = 0;
    t.completedLoops = 0;
    t.complete = false;
    t.backwards = false;
    t.playing = false;
    t.delayElapsed = 0;
    if (t.started && !ApplyAt(t)) return;
    if (moved) Fire(t, &TweenCore::onRewind);
}

void TweenSystem::PlayForward(TweenCore& t) {
    if (t.complete) return;
    ++t.epoch;
    t.backwards = false;
    t.playing = true;
}

void TweenSystem::PlayBackwards(TweenCore& t) {
    ++t.epoch;
    t.complete = false;
    t.backwards = true;
    t.playing = !AtStart(t);
}

void TweenSystem::Complete(TweenCore& t) {
    if (t.loops < 0 || t.complete) return;
    if (!Start(t)) return;
    ++t.epoch;
    // Lands on the final loop's end: a yoyo with 2 loops gets completedLoops 1 and so rests on its
    // start value. onStepComplete is not fired on this path.
    t.completedLoops = t.loops - 1;
    t.position = t.duration;
    t.backwards = false;
    t.delayElapsed = t.delay;
    if (!ApplyAt(t)) return;
    t.complete = true;
    t.playing = false;
    // Taken after this call's own increment, so only changes made by the callbacks count.
    const uint32_t epoch = t.epoch;
    Fire(t, &TweenCore::onUpdate);
    if (t.killed || t.epoch != epoch) return;
    Fire(t, &TweenCore::onComplete);
    if (!t.killed && t.epoch == epoch && t.autoKill) t.killed = true;
}

void TweenSystem::Kill(TweenCore& t, bool complete) {
    if (complete) Complete(t);
    ++t.epoch;
    t.killed = true;
}

void TweenSystem::ForceInit(TweenCore& t) { Start(t); }

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (uint32_t i : active_) n += slots_[i]->killed ? 0 : 1;
    return n;
}

void TweenSystem::KillAll() {
    for (uint32_t i : active_) slots_[i]->killed = true;
}

void TweenSystem::OnAnimate(float dt) {
    const size_t n = active_.size();  // tweens made during the step start next frame
    for (size_t i = 0; i < n; ++i) {
        TweenCore& t = *slots_[active_[i]];
        if (!t.killed) Step(t, t.unscaled ? Time::unscaledDeltaTime : dt);
    }
    // Freed after the loop, because erasing from active_ inside it would shift the indices.
    Sweep();
}

void TweenSystem::OnObjectDestroyed(GameObject& object) {
    for (uint32_t i : active_) {
        TweenCore& t = *slots_[i];
        if (!t.killed && t.BelongsTo(object)) t.killed = true;
    }
}

void TweenSystem::OnWorldReset() {
    KillAll();
    Sweep();
}

void TweenSystem::Sweep() {
    std::erase_if(active_, [this](uint32_t index) {
        TweenCore& t = *slots_[index];
        if (!t.killed) return false;
        // Carried over the reset of the core and raised by one, so old handles to this slot no
        // longer match.
        const uint32_t next = t.generation + 1;
        t = TweenCore();
        t.generation = next;
        free_.push_back(index);
        return true;
    });
}

}  // namespace engine
