/*
 * Delivers game events to the callbacks attached for their kind. Notify reads the kind from the
 * arguments, walks that kind's list by index and hands the same arguments to each callback it
 * reaches. Attach and Detach edit the same map and may be called from inside a callback.
 */
#include "game/controller/GameEventController.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace Amberlane::Controller {

void EventCallback::operator()(const IEventArgs& args) const {
    // Checked before the bound object is touched, since the stored pointer dangles once that
    // object is gone.
    if (!IsAlive()) return;
    if (function_) function_(args);
    else if (thunk_) thunk_(object_, args);
}

GameEventController& GameEventController::Instance() {
    // The initializer runs once, on the first call. The bus is never deleted, so it can still be
    // used while other statics are destroyed at exit.
    static GameEventController* instance = [] {
        auto* created = new GameEventController();
        engine::LogInfo("[GameEventController] Initialized");
        return created;
    }();
    return *instance;
}

void GameEventController::Attach(GameEventType eventName, EventCallback callback) {
    gameEvent[eventName].push_back(std::move(callback));
}

void GameEventController::Detach(GameEventType eventName, const EventCallback& callback) {
    auto it = gameEvent.find(eventName);
    if (it == gameEvent.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), callback);
    if (found == list.end()) return;
    list.erase(found);
    if (list.empty()) gameEvent.erase(it);
}

int GameEventController::CallbackCount(GameEventType eventName) const {
    auto it = gameEvent.find(eventName);
    return it == gameEvent.end() ? 0 : int(it->second.size());
}

void GameEventController::Notify(const IEventArgs& args) {
    const GameEventType kind = args.EventType();
    // The list is looked up and measured afresh before every call: a callback may attach or
    // detach others (or itself) while this runs.
    for (size_t i = 0;; ++i) {
        auto it = gameEvent.find(kind);
        if (it == gameEvent.end() || i >= it->second.size()) break;
        // A copy, because an attach inside the callback can reallocate the vector. A callback
        // appended to this kind meanwhile is reached in the same pass.
        const EventCallback callback = it->second[i];
        callback(args);
    }
    // Logged even when the kind has no callbacks.
    engine::LogInfo(std::string("[GameEventSystem] Notify, event: ") + GameEventTypeName(kind));
}

}  // namespace Amberlane::Controller
