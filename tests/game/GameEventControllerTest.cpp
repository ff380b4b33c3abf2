/*
 * Exercises the event bus through one kind of event: delivery order, duplicate entries, removal,
 * and changes made to the list while a notification is running. The listeners append to the shared
 * `calls` list, so comparing it with an expected list checks order and count together. Setup
 * empties that list and the engine log before each test, and the bus is a fixture member, so each
 * test starts with no callbacks attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/controller/GameEventController.h"
#include "game/eventargs/LevelPassEventArgs.h"

namespace {

using Amberlane::GameEventType;
using Amberlane::IEventArgs;
using Amberlane::LevelPassEventArgs;
using Amberlane::Controller::EventCallback;
using Amberlane::Controller::GameEventController;

std::vector<std::string> calls;

struct Listener {
    std::string tag;
    void OnEvent(const IEventArgs& args) {
        // The cast is unchecked, so a Listener may only be attached to kinds notified with
        // LevelPassEventArgs, as everything here is.
        calls.push_back(tag + ":" + std::to_string(static_cast<const LevelPassEventArgs&>(args).levelID));
    }
};

class GameEventBusTest : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        engine::EngineLog::ClearHistory();
    }
    GameEventController bus;
    Listener a{"A"}, b{"B"};
    // Declared after the listeners because members initialise in order and these bind to `a` and
    // `b`.
    EventCallback A = EventCallback::Of<&Listener::OnEvent>(a);
    EventCallback B = EventCallback::Of<&Listener::OnEvent>(b);
    static constexpr GameEventType kPass = GameEventType::LevelPass;
};

TEST_F(GameEventBusTest, NotifyWithoutSubscribersStillLogs) {
    bus.Notify(LevelPassEventArgs(3));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::EngineLog::CountContaining("[GameEventSystem] Notify, event: LevelPass"), 1);
}

TEST_F(GameEventBusTest, CallsInAttachOrderAndDetachesFirstOccurrence) {
    bus.Attach(kPass, A);
    bus.Attach(kPass, B);
    bus.Attach(kPass, A);
    bus.Notify(LevelPassEventArgs(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"A:7", "B:7", "A:7"}));

    calls.clear();
    // Takes out only the earlier A: the list A, B, A becomes B, A, so the next pass gives B:8 and
    // then A:8.
    bus.Detach(kPass, A);
    bus.Notify(LevelPassEventArgs(8));
    EXPECT_EQ(calls, (std::vector<std::string>{"B:8", "A:8"}));
}

TEST_F(GameEventBusTest, DetachingTheLastRemovesTheKindAndAttachStartsAfresh) {
    bus.Attach(kPass, A);
    bus.Detach(kPass, B);  // not attached: nothing happens
    EXPECT_EQ(bus.CallbackCount(kPass), 1);
    bus.Detach(kPass, A);
    EXPECT_FALSE(bus.HasEvent(kPass));
    bus.Detach(kPass, A);  // no list at all
    bus.Attach(kPass, B);
    bus.Notify(LevelPassEventArgs(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"B:1"}));
}

// A callback that changes the list while the bus walks it.
Listener late{"late"};

struct Meddler {
    GameEventController* bus = nullptr;
    EventCallback other = EventCallback::Of<&Listener::OnEvent>(late);
    bool attach = true;
    void OnEvent(const IEventArgs&) {
        calls.push_back("M");
        // Detaching uses a newly built callback, so a match must depend on the object and method
        // bound, not on the same callback value.
        if (attach) bus->Attach(GameEventType::LevelPass, other);
        else bus->Detach(GameEventType::LevelPass, EventCallback::Of<&Meddler::OnEvent>(*this));
    }
};

// M sits at place 0 and appends `late` at place 1; the running pass must reach that new entry, so
// the end of the list cannot be fixed beforehand.
TEST_F(GameEventBusTest, AttachDuringNotifyRunsInTheSamePass) {
    Meddler m{&bus};
    bus.Attach(kPass, EventCallback::Of<&Meddler::OnEvent>(m));
    bus.Notify(LevelPassEventArgs(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"M", "late:2"}));
}

// With M, A, B, removing M at place 0 moves A to 0 and B to 1, and the pass goes on at 1.
TEST_F(GameEventBusTest, DetachDuringNotifyShiftsTheRestDownOnePlace) {
    Meddler m{&bus};
    m.attach = false;
    bus.Attach(kPass, EventCallback::Of<&Meddler::OnEvent>(m));
    bus.Attach(kPass, A);
    bus.Attach(kPass, B);
    bus.Notify(LevelPassEventArgs(4));
    // M leaves; A slides into its place and is skipped this pass, as the loop reads afresh.
    EXPECT_EQ(calls, (std::vector<std::string>{"M", "B:4"}));
    EXPECT_EQ(bus.CallbackCount(kPass), 2);
}

struct PassListener : engine::Component {
    // Static, so the count can still be read after the component is destroyed.
    static inline int heard = 0;
    void OnEvent(const IEventArgs&) { ++heard; }
};

TEST_F(GameEventBusTest, ComponentThatForgotToDetachIsSkippedOnceDestroyed) {
    auto& world = engine::World::Instance();
    world.Reset();
    auto* object = world.CreateObject("Listener");
    auto* listener = object->AddComponent<PassListener>();
    bus.Attach(kPass, EventCallback::Of<&PassListener::OnEvent>(*listener));
    bus.Notify(LevelPassEventArgs(5));
    EXPECT_EQ(PassListener::heard, 1);
    // No Detach comes before this, so the bus still holds the callback when 6 is sent; the count
    // staying at 1 shows the dead component was not called.
    world.DestroyImmediate(object);
    bus.Notify(LevelPassEventArgs(6));
    EXPECT_EQ(PassListener::heard, 1);
    world.Reset();
}

}  // namespace
