#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Door::OpenSlowly() {
//       co_await Wait(1.0f);          // game seconds
//       co_await WaitUntil([this] { return unlocked; });
//       co_await NextFrame();
//       co_await EndOfFrame();
//   }
//   StartSequence(OpenSlowly());
#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WakePhase { Frame, EndOfFrame };

class Sequence {
public:
    struct promise_type {
        double wakeTime = -1;                // resume once Time::time reaches it (-1: no wait)
        std::function<bool()> until;         // resume once it holds
        WakePhase phase = WakePhase::Frame;
        long long wakeFrame = 0;             // resume on or after this frame
        std::coroutine_handle<promise_type> child;  // awaited sub-sequence, runs first

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(HandleType h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { Destroy(); handle_ = o.handle_; o.handle_ = {}; }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    HandleType Release() { auto h = handle_; handle_ = {}; return h; }
    bool valid() const { return bool(handle_); }

    // co_await another sequence: it starts at once and the caller goes on when it ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(HandleType parent);
    void await_resume() const noexcept {}

private:
    void Destroy();
    HandleType handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType h) const;
    void await_resume() const noexcept {}
};
struct WaitCondition {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::HandleType h);
    void await_resume() const noexcept {}
};
struct WaitFrame {
    WakePhase phase;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(float seconds) { return {seconds}; }
// The compiler we build with (GCC 12) destroys a temporary of a co_await expression twice
// once the sequence has waited in it: a predicate that owns anything (a shared_ptr, a string,
// a std::function) must be named before it is awaited, so that no temporary owns it:
//   auto ready = [state] { return state->done; };
//   co_await WaitUntil(ready);
// Predicates that capture only pointers, references or plain values may be written in place.
template <class Predicate>
concept SafeInPlacePredicate = std::is_lvalue_reference_v<Predicate> ||
                               std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>;

template <class Predicate>
    requires SafeInPlacePredicate<Predicate>
WaitCondition WaitUntil(Predicate&& predicate) {
    return {std::function<bool()>(std::forward<Predicate>(predicate))};
}
inline WaitFrame NextFrame() { return {WakePhase::Frame}; }
inline WaitFrame EndOfFrame() { return {WakePhase::EndOfFrame}; }

}  // namespace engine
