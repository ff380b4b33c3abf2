#pragma once
// The game's publish/subscribe bus. Callbacks of a kind run in the order they were attached;
// the same callback may be attached twice and then runs twice.
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "game/eventargs/IEventArgs.h"

namespace Amberlane::Controller {

// A callback that can be compared, so it can be detached again: a free function, or a
// member function bound to its object. A callback bound to an engine object (a component)
// is skipped once that object is gone, so a subscriber that forgot to detach can't crash us.
class EventCallback {
public:
    using Function = void (*)(const IEventArgs&);

    EventCallback(Function function) : function_(function) {}

    template <auto Method, class T>
    static EventCallback Of(T& object) {
        EventCallback callback;
        callback.object_ = &object;
        callback.thunk_ = [](void* o, const IEventArgs& args) { (static_cast<T*>(o)->*Method)(args); };
        if constexpr (std::is_base_of_v<engine::Object, T>) callback.life_ = object.Life();
        return callback;
    }

    bool IsAlive() const { return !object_ || !life_ || life_->alive; }
    void operator()(const IEventArgs& args) const;
    bool operator==(const EventCallback& other) const {
        return function_ == other.function_ && object_ == other.object_ && thunk_ == other.thunk_;
    }

private:
    EventCallback() = default;
    Function function_ = nullptr;
    void* object_ = nullptr;
    void (*thunk_)(void*, const IEventArgs&) = nullptr;
    std::shared_ptr<engine::ObjectLife> life_;
};

class GameEventController {
public:
    // Created on first access and kept for the whole run.
    static GameEventController& Instance();

    void Attach(GameEventType eventName, EventCallback callback);
    // Removes the first occurrence; a kind whose list empties leaves the map.
    void Detach(GameEventType eventName, const EventCallback& callback);
    // Runs the kind's callbacks in order, then logs the event.
    void Notify(const IEventArgs& args);

    bool HasEvent(GameEventType eventName) const { return gameEvent.contains(eventName); }
    int CallbackCount(GameEventType eventName) const;

    // A bus of its own (tests); the game uses Instance().
    GameEventController() = default;

private:
    std::map<GameEventType, std::vector<EventCallback>> gameEvent;
};

}  // namespace Amberlane::Controller
