/*
 * Suspends and tears down coroutines that can wait on nested ones. Each awaiter writes its wake
 * conditions into the promise, overwriting those of the previous wait, and a parent's promise
 * links to the child it waits for.
 */
#include "engine/core/Sequence.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to learn its type. It is logged and goes no further, so a
        // waiting parent sees a failed child as finished.
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("[Sequence] stopped by an exception: ") + e.what());
    } catch (...) {
        LogError("[Sequence] stopped by an unknown exception");
    }
}

void Sequence::Destroy() {
    if (!handle_) return;
    auto child = handle_.promise().child;
    while (child) {
        // Read before destroy, because the promise is freed with its frame.
        auto next = child.promise().child;
        child.destroy();
        child = next;
    }
    handle_.destroy();
    handle_ = {};
}

bool Sequence::await_suspend(HandleType parent) {
    // Release hands over ownership, so the child must be destroyed here or linked to the parent
    // for Destroy to find.
    HandleType child = Release();
    child.resume();  // a sub-sequence starts at once, like a fresh one
    if (child.done()) {
        child.destroy();
        return false;  // nothing to wait for
    }
    parent.promise().child = child;
    return true;
}

void WaitSeconds::await_suspend(Sequence::HandleType h) const {
    auto& p = h.promise();
    p.wakeTime = Time::time + double(seconds);
    // At time 10 in frame 100, waiting 0.5 seconds records time 10.5 and frame 101; even 0 seconds
    // records the next frame.
    p.wakeFrame = Time::frameCount + 1;
    p.phase = WakePhase::Frame;
    p.until = nullptr;
}

void WaitCondition::await_suspend(Sequence::HandleType h) {
    auto& p = h.promise();
    p.wakeTime = -1;
    p.wakeFrame = Time::frameCount + 1;
    p.phase = WakePhase::Frame;
    // Moved out, so this awaiter can be awaited only once.
    p.until = std::move(predicate);
}

void WaitFrame::await_suspend(Sequence::HandleType h) const {
    auto& p = h.promise();
    p.wakeTime = -1;
    p.until = nullptr;
    p.phase = phase;
    // The end of the current frame is still ahead, so in frame 100 EndOfFrame records 100 and
    // other phases 101.
    p.wakeFrame = phase == WakePhase::EndOfFrame ? Time::frameCount : Time::frameCount + 1;
}

}  // namespace engine
