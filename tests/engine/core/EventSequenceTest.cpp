/*
 * Exercises what may happen while callbacks are running: events whose listeners change the list or
 * destroy the event, timers whose owner goes away, and sequences that wait over several frames.
 * The Timing tests advance the shared World by hand, 1/60 s a frame, so every wait can be counted
 * in frames. Sequences write to the shared Journal, whose order is then compared. World and
 * Journal are global, so each of these tests starts from a reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestComponents.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

class Timing : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Journal().clear();
    }
    void TearDown() override { World::Instance().Reset(); }
    // Sixty steps make one game second at normal time scale, so a wait of 0.2 s takes about 12
    // steps.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Instance().Step(1.f / 60.f);
    }
    static Recorder* Make(const char* name) { return World::Instance().CreateObject(name)->AddComponent<Recorder>(); }
};

TEST(EventTest, ListenersAddedOrRemovedDuringInvokeAreHandledSafely) {
    Event<int> e;
    std::vector<std::string> seen;
    // Captured by reference, since the second listener gets its token only after the first lambda
    // has been made.
    ListenerToken second = 0;
    e.AddListener([&](int v) {
        seen.push_back("first" + std::to_string(v));
        // On the second Invoke this token has already been removed, so removing it again must do
        // no harm.
        e.RemoveListener(second);                                      // skipped at once
        e.AddListener([&](int w) { seen.push_back("late" + std::to_string(w)); });  // next time
    });
    second = e.AddListener([&](int v) { seen.push_back("second" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first1"}));
    seen.clear();
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first2", "late2"}));
}

// Counts the copies made of it, so a test can see whether a call copies its listeners.
struct CopyCounter {
    // Pointers to counters in the test, so every copy or moved object adds to the same totals.
    int* copies;
    int* calls;
    CopyCounter(int* c, int* n) : copies(c), calls(n) {}
    CopyCounter(const CopyCounter& o) : copies(o.copies), calls(o.calls) { ++*copies; }
    // Moves are not counted. The noexcept matters as well: a standard vector copies its elements
    // when it grows if their move might throw.
    CopyCounter(CopyCounter&& o) noexcept : copies(o.copies), calls(o.calls) {}
    void operator()() const { ++*calls; }
};

TEST(EventTest, InvokingCopiesNoListener) {
    Event<> e;
    int copies = 0, calls = 0;
    e.AddListener(CopyCounter(&copies, &calls));
    e.AddListener([&e, &copies, &calls] { e.AddListener(CopyCounter(&copies, &calls)); });  // grows the list mid-call
    // Taken after both listeners are added, so copies made while adding them do not count against
    // Invoke.
    const int copiesBefore = copies;
    // The first round calls the one counter there is and adds another; the second calls two, the
    // third three, which gives 6 calls.
    for (int i = 0; i < 3; ++i) e.Invoke();
    EXPECT_EQ(calls, 1 + 2 + 3);  // each added counter is heard from the next call on
    EXPECT_EQ(copies, copiesBefore);
}

TEST(EventTest, AListenerMayRemoveItselfOrDestroyTheEventWhileItRuns) {
    std::vector<std::string> seen;
    {
        Event<> e;
        ListenerToken self = 0;
        self = e.AddListener([&] {
            seen.push_back("once");
            // The lambda removes itself while its own body is running, so its captures must stay
            // alive until it returns.
            e.RemoveListener(self);
        });
        e.AddListener([&] { seen.push_back("always"); });
        e.Invoke();
        e.Invoke();
        EXPECT_EQ(e.ListenerCount(), 1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"once", "always", "always"}));

    // The event dies inside its own call, one level down in a nested call: the calls after it
    // and the outer call must not touch it.
    seen.clear();
    auto* doomed = new Event<int>();
    doomed->AddListener([&](int depth) {
        seen.push_back("first" + std::to_string(depth));
        // Depth 0 calls the event again and depth 1 deletes it. Neither branch touches the event
        // afterwards, and the "second" listener must not run at either level, so the list ends at
        // "first1".
        if (depth == 0) doomed->Invoke(1);
        else delete doomed;
    });
    doomed->AddListener([&](int depth) { seen.push_back("second" + std::to_string(depth)); });
    doomed->Invoke(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"first0", "first1"}));
}

TEST_F(Timing, AListenerIsDroppedOnceItsOwnerIsDestroyed) {
    Recorder* event = Make("Source");
    Recorder* owner = Make("Listener");
    int ownerCalls = 0, freeCalls = 0;
    // Passing the owner ties the listener to its lifetime. The listener below has none and
    // therefore stays, which explains the counts at the end: 2 calls for the owned one, 4 for the
    // free one.
    event->onPoke.AddListener(*owner, [&ownerCalls, owner] {
        ++ownerCalls;
        owner->Poke();  // would be a use after free once the owner is gone
    });
    event->onPoke.AddListener([&] { ++freeCalls; });
    event->onPoke.Invoke();
    Destroy(&owner->gameObject());
    event->onPoke.Invoke();  // same frame: the destroy is deferred, the owner still lives
    // The end of this step carries out the deferred destroy, so the calls after it must find the
    // owner gone.
    Step();
    event->onPoke.Invoke();
    event->onPoke.Invoke();
    EXPECT_EQ(ownerCalls, 2);
    EXPECT_EQ(freeCalls, 4);
    EXPECT_EQ(event->onPoke.ListenerCount(), 1);
}

TEST_F(Timing, AnOwnerThatDestroysItselfInItsListenerIsNotCalledAgain) {
    Recorder* event = Make("Source");
    Recorder* owner = Make("Listener");
    int calls = 0;
    event->onPoke.AddListener(*owner, [&calls, owner] {
        ++calls;
        // Unlike Destroy, this takes effect at once, in the middle of the call. The event must
        // check the owner again before each listener, or the second one would still run and make
        // calls 2.
        DestroyImmediate(&owner->gameObject());
    });
    event->onPoke.AddListener(*owner, [&calls] { ++calls; });  // same owner, later in the list
    event->onPoke.Invoke();
    event->onPoke.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event->onPoke.ListenerCount(), 0);
}

TEST_F(Timing, AComponentTimerRunsWhileDisabledAndIsDroppedWithItsOwner) {
    Recorder* disabled = Make("Kept");
    Recorder* destroyed = Make("Gone");
    int fired = 0, orphan = 0;
    // Due after about 12 frames; the steps below run 22 in all, so it fires although the component
    // was disabled.
    disabled->After(0.2f, [&] { ++fired; });
    destroyed->After(5.f, [&] { ++orphan; });
    disabled->SetEnabled(false);
    Destroy(&destroyed->gameObject());
    Step(2);
    EXPECT_EQ(Timers::Instance().PendingCount(), 1);  // the dead owner's call leaves at once
    Step(20);
    EXPECT_EQ(fired, 1);
    // 300 frames are 5 s, which together with the 22 before passes the time the dropped call was
    // due.
    Step(300);
    EXPECT_EQ(orphan, 0);
    EXPECT_EQ(Timers::Instance().PendingCount(), 0);
}

TEST_F(Timing, SequenceWaitsInGameTimeAndRunsItsStepsInOrder) {
    GameObject* o = World::Instance().CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    struct Script {
        static Sequence Run(bool* gate) {
            Journal().push_back("begin");
            co_await Wait(0.5f);
            Journal().push_back("waited");
            // A raw pointer capture owns nothing, so this lambda may be written in place. The flag
            // it points to must outlive the sequence.
            co_await WaitUntil([gate] { return *gate; });
            Journal().push_back("gate");
            co_await Child();
            Journal().push_back("end");
        }
        static Sequence Child() {
            co_await NextFrame();
            Journal().push_back("child");
        }
    };
    bool gate = false;
    Step();  // past Start, so the journal holds only the script
    Journal().clear();
    r->StartSequence(Script::Run(&gate));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"begin"}));  // runs to its first wait at once
    // Wait(0.5f) is 30 frames. After 29 nothing new may appear; the next two steps leave one frame
    // of slack for rounding in the summed time.
    Step(29);
    EXPECT_EQ(Journal().size(), 1u);
    Step(2);
    EXPECT_EQ(Journal().back(), "waited");
    Step(5);
    EXPECT_EQ(Journal().back(), "waited");
    gate = true;
    Step(1);
    EXPECT_EQ(Journal().back(), "gate");
    // The child began waiting in the frame the gate opened. It resumes in the next one, and the
    // parent goes on to "end" once it finishes.
    Step(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"begin", "waited", "gate", "child", "end"}));
    EXPECT_EQ(World::Instance().RunningSequenceCount(), 0);
}

// A predicate that owns its captures is refused in place (the compiler would destroy that
// temporary twice after the wait) and taken once it is named.
template <class P>
constexpr bool kAwaitable = requires(P&& p) { WaitUntil(std::forward<P>(p)); };
// The shared pointer in the capture is what makes this predicate an owning one: destroying it
// twice would release the count twice.
auto OwningPredicate() {
    return [state = std::make_shared<bool>(false)] { return *state; };
}
// A call's plain type stands for a temporary here, and the same type with & for a named variable.
// The last line shows that a temporary is fine when it captures nothing.
static_assert(!kAwaitable<decltype(OwningPredicate())>);
static_assert(kAwaitable<decltype(OwningPredicate())&>);
static_assert(kAwaitable<decltype([] { return true; })>);

TEST_F(Timing, ASubSequenceWaitingOnSharedStateEndsCleanly) {
    auto* r = Make("A");
    struct Script {
        // Taken by value, so each coroutine frame holds its own share of the flag and keeps it
        // alive across waits.
        static Sequence Run(std::shared_ptr<bool> gate) {
            co_await Fade(gate);
            Journal().push_back("faded");
            co_await Fade(gate);
            Journal().push_back("end");
        }
        static Sequence Fade(std::shared_ptr<bool> gate) {
            auto done = std::make_shared<bool>(false);
            // Answers true once and sets done, so asking again after that would give false and the
            // wait would not end. Each Fade makes a new done, which lets the second one pass the
            // gate that is already open.
            auto ready = [done, gate] { return *gate && !*done ? (*done = true) : false; };
            co_await WaitUntil(ready);
        }
    };
    auto gate = std::make_shared<bool>(false);
    Step();
    Journal().clear();
    r->StartSequence(Script::Run(gate));
    Step(3);
    *gate = true;
    Step(4);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"faded", "end"}));
    EXPECT_EQ(World::Instance().RunningSequenceCount(), 0);
}

TEST_F(Timing, DisablingTheOwnerStopsItsSequences) {
    GameObject* o = World::Instance().CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    struct Script {
        static Sequence Run() {
            co_await Wait(0.1f);
            Journal().push_back("ran");
        }
    };
    r->StartSequence(Script::Run());
    r->StartSequence(Script::Run());
    EXPECT_EQ(World::Instance().RunningSequenceCount(), 2);
    r->SetEnabled(false);
    // 20 frames are 0.33 s, well past the 0.1 s wait, so a sequence that had survived would have
    // written "ran" by now.
    Step(20);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "ran"), 0);
    EXPECT_EQ(World::Instance().RunningSequenceCount(), 0);
}

TEST_F(Timing, SequenceThatStopsItselfFinishesItsCurrentStepOnly) {
    GameObject* o = World::Instance().CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    struct Script {
        static Sequence Run(Recorder* self) {
            co_await NextFrame();
            // The sequence is stopping itself while it runs, so its frame must stay alive until
            // the next wait. The line after this still runs; what follows that wait does not.
            self->StopAllSequences();
            Journal().push_back("after stop");
            co_await NextFrame();
            Journal().push_back("never");
        }
    };
    r->StartSequence(Script::Run(r));
    Step(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after stop"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "never"), 0);
}

TEST_F(Timing, TimerOfADestroyedOwnerIsDropped) {
    GameObject* owner = World::Instance().CreateObject("Owner");
    int fired = 0, orphan = 0;
    Timers::Instance().After(0.2f, owner, [&] { ++fired; });
    Timers::Instance().After(0.2f, owner, [&] { ++orphan; });
    // Without an owner the call cannot be dropped. It shares its counter with the first timer, so
    // fired would be 2 if the destroyed owner's call still ran.
    Timers::Instance().After(0.2f, nullptr, [&] { ++fired; });
    Destroy(owner);
    Step(20);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(orphan, 0);
    EXPECT_EQ(Timers::Instance().PendingCount(), 0);
}

TEST_F(Timing, FixedStepsRunFiftyTimesPerGameSecond) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = World::Instance().CreateObject("A")->AddComponent<Counter>();
    Step(60);
    // One second at 0.02 s a fixed step gives 50. The tolerance of 1 covers a step that falls just
    // to either side of a frame boundary.
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_NEAR(Time::time, 1.0, 1e-4);
    Time::timeScale = 0.5f;
    // At half speed these 60 frames are 0.5 s of game time and add 25 fixed steps to the 50.
    Step(60);
    EXPECT_NEAR(c->fixed, 75, 1);
}

}  // namespace
