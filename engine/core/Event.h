#pragma once
// Event<Args...>: calls wired in a scene (target object, component, handler, fixed argument)
// plus listeners added at run time. A listener given an owner lives as long as the owner: once
// the owner is destroyed it is dropped, never called. While the event runs, a listener may add or
// remove listeners, destroy its owner or destroy the event itself; nothing is copied per call.
// The scene-file codec of events sits beside the registry (Registry.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

namespace engine {

struct HandlerInfo;

// One call stored in a scene: the handler `handler` of `component` on `target` ("GameObject"
// names the object itself).
struct PersistentCall {
    Handle<GameObject> target;
    std::string component;  // type name, or "GameObject"
    std::string handler;
    std::optional<ArgValue> fixedArg;
    Handle<Object> resolvedTarget;  // the component or object the handler runs on
    const HandlerInfo* resolved = nullptr;

    // Runs the call; `dynamic` is the event's own argument when it has exactly one.
    void Invoke(const ArgValue& dynamic) const;
};

using ListenerToken = unsigned;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) { *this = other; }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        persistent_ = other.persistent_;
        listeners_.clear();
        for (const auto& l : other.listeners_)
            if (l->Live()) listeners_.push_back(std::make_unique<Entry>(*l));
        lastToken_ = other.lastToken_;
        return *this;
    }
    ~Event() {
        if (dying_) *dying_ = true;
    }

    // A listener that belongs to `owner`: dropped once the owner is destroyed. The token is
    // only needed to leave earlier than that.
    ListenerToken AddListener(const Object& owner, Listener listener) {
        return Add(owner.Life(), std::move(listener));
    }
    // A listener that stays until it is removed by its token.
    ListenerToken AddListener(Listener listener) { return Add(nullptr, std::move(listener)); }

    void RemoveListener(ListenerToken token) {
        for (auto& l : listeners_)
            if (l->token == token) l->removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l->removed = true;
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& l : listeners_) n += l->Live() ? 1 : 0;
        return n;
    }
    int PersistentCount() const { return int(persistent_.size()); }

    // Scene calls first, in their order, then run-time listeners. Listeners added while it
    // runs wait for the next invocation; removed ones are skipped at once.
    void Invoke(Args... args) {
        bool destroyed = false;
        bool* const outer = dying_;
        dying_ = &destroyed;
        if (!persistent_.empty()) {
            const ArgValue dynamic = ToArg(args...);
            for (size_t i = 0; i < persistent_.size(); ++i) {
                persistent_[i].Invoke(dynamic);
                if (destroyed) return Abandon(outer);
            }
        }
        ++depth_;
        // Entries are never erased while a call runs, and each sits in its own allocation, so
        // a listener that adds listeners does not move the one running.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *listeners_[i];
            if (!entry.Live()) continue;
            entry.fn(args...);
            if (destroyed) return Abandon(outer);
        }
        --depth_;
        dying_ = outer;
        Compact();
    }

    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

private:
    struct Entry {
        ListenerToken token;
        std::shared_ptr<ObjectLife> owner;  // null: kept until removed
        Listener fn;
        bool removed = false;
        bool Live() const { return !removed && (!owner || owner->alive); }
    };

    ListenerToken Add(std::shared_ptr<ObjectLife> owner, Listener listener) {
        Compact();  // listeners of owners gone since the last call leave here
        listeners_.push_back(std::make_unique<Entry>(Entry{++lastToken_, std::move(owner), std::move(listener)}));
        return lastToken_;
    }
    // The event was destroyed by one of its listeners: touch nothing, tell any outer call.
    static void Abandon(bool* outer) {
        if (outer) *outer = true;
    }
    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const std::unique_ptr<Entry>& e) { return !e->Live(); });
    }

    static ArgValue ToArg() { return {}; }
    template <class A> static ArgValue ToArg(const A& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                      std::is_same_v<D, std::string>)
            return ArgValue(a);
        else if constexpr (std::is_same_v<D, GameObject*>)
            return ArgValue(Handle<GameObject>(a));
        else if constexpr (std::is_arithmetic_v<D>)
            return ArgValue(float(a));
        else
            return {};
    }
    template <class A, class B, class... R> static ArgValue ToArg(const A&, const B&, const R&...) { return {}; }

    std::vector<PersistentCall> persistent_;
    std::vector<std::unique_ptr<Entry>> listeners_;
    ListenerToken lastToken_ = 0;
    int depth_ = 0;
    bool* dying_ = nullptr;  // set while Invoke runs; the destructor raises it
};

}  // namespace engine
