#pragma once
// Event<Args...>: calls wired in a scene (target object, component, handler, fixed argument)
// plus listeners added at run time. A listener may add or remove listeners while the event runs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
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

// Resolves the target component and handler; reports errors through ctx.
bool ResolvePersistentCall(PersistentCall& call, LoadContext& ctx, std::string_view key);
bool ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, LoadContext& ctx,
                         std::string_view key);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls);
void CopyPersistentCalls(const std::vector<PersistentCall>& from, std::vector<PersistentCall>& to,
                         const RemapTable& map);

using ListenerToken = unsigned;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerToken AddListener(Listener listener) {
        listeners_.push_back({++lastToken_, std::move(listener), false});
        return lastToken_;
    }
    void RemoveListener(ListenerToken token) {
        for (auto& l : listeners_)
            if (l.token == token) l.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.removed = true;
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l.removed ? 0 : 1;
        return n;
    }
    int PersistentCount() const { return int(persistent_.size()); }

    // Scene calls first, in their order, then run-time listeners. Listeners added while it
    // runs wait for the next invocation; removed ones are skipped at once.
    void Invoke(Args... args) {
        ArgValue dynamic = ToArg(args...);
        for (const auto& call : persistent_) call.Invoke(dynamic);
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].removed) continue;
            Listener copy = listeners_[i].fn;  // the listener may remove itself
            copy(args...);
        }
        --depth_;
        Compact();
    }

    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

private:
    struct Entry {
        ListenerToken token;
        Listener fn;
        bool removed;
    };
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
    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
    }

    std::vector<PersistentCall> persistent_;
    std::vector<Entry> listeners_;
    ListenerToken lastToken_ = 0;
    int depth_ = 0;
};

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static bool Read(const nlohmann::json& j, Event<Args...>& e, LoadContext& ctx, std::string_view key) {
        return ReadPersistentCalls(j, e.persistentCalls(), ctx, key);
    }
    static nlohmann::json Write(const Event<Args...>& e) { return WritePersistentCalls(e.persistentCalls()); }
    static void Copy(const Event<Args...>& a, Event<Args...>& b, const RemapTable& map) {
        CopyPersistentCalls(a.persistentCalls(), b.persistentCalls(), map);
    }
};

}  // namespace engine
