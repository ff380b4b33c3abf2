/*
 * Wraps member pointers in closures that take a plain Component or Object, so callers can work by
 * name without knowing the class. Constructing a Register<T> fills the TypeInfo for a name and
 * binds T's type_index to it; the chained Base, Field and Handler calls then edit that same
 * record. Field closures pass JSON and copying on to FieldCodec<F>, and handler closures unpack
 * their ArgValue through ArgGet. The closures use static_cast without a check, so the object given
 * to them must really be of the registered class.
 */
#pragma once
// Reflection by registration: each component type registers its name, a factory, its fields
// and its public handlers, so scene files can set fields and wire events by name.
//
//   static const auto reg = engine::Register<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)
//       .Handler("Reverse", &Spinner::Reverse);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

namespace engine {

struct FieldInfo {
    std::string name;
    // Reads a scene value into the component; references are resolved later through ctx.
    std::function<bool(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    // Copies the field from a live component into its clone, remapping references.
    std::function<void(const Component& from, Component& to, const RemapTable&)> copy;
};

struct HandlerInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object& target, const ArgValue& arg)> invoke;
};

struct TypeInfo {
    std::string name;
    // Empty in a record that was only added by name and never filled by a Register; SceneLoader
    // reports such a type as unknown.
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    const ComponentClass* componentClass = nullptr;  // of what create makes
    unsigned char updateMask = 0;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    // The result points into the fields vector, so registering more fields on this type can
    // invalidate it.
    const FieldInfo* FindField(std::string_view field) const;
    const HandlerInfo* FindHandler(std::string_view handler) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    TypeInfo& Add(const std::string& name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindByType(std::type_index type) const;
    // Keeps only the address of info, which must outlive the entry. If one C++ type is registered
    // under two names, FindByType gives the later record while Find still knows both.
    void Bind(std::type_index type, const TypeInfo& info) { byType_[type] = &info; }
    // Handlers callable on a game object itself ("GameObject" as the component name).
    const HandlerInfo* FindObjectHandler(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    // Records are not removed or moved once made, which keeps the raw pointers in byType_ and in
    // Register objects valid. std::less<> lets Find search with a string_view without building a
    // string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

namespace detail {
// Has no general definition, so registering a handler whose parameter type isn't listed below
// fails to compile.
template <class A> struct ArgTraits;
template <> struct ArgTraits<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <> struct ArgTraits<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <> struct ArgTraits<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <> struct ArgTraits<std::string> { static constexpr ArgKind kind = ArgKind::String; };
template <> struct ArgTraits<const std::string&> { static constexpr ArgKind kind = ArgKind::String; };
template <> struct ArgTraits<GameObject*> { static constexpr ArgKind kind = ArgKind::Object; };

// Doesn't throw when v holds another type: the handler gets null, 0 or a default value instead.
// Each branch returns by value, so a const std::string& parameter binds to a temporary that lives
// until the handler call ends.
template <class A> decltype(auto) ArgGet(const ArgValue& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, GameObject*>) {
        auto* h = std::get_if<Handle<GameObject>>(&v);
        return h ? h->Get() : static_cast<GameObject*>(nullptr);
    } else if constexpr (std::is_same_v<D, float>) {
        // An int is accepted for a float parameter: a stored 2 arrives as 2.0f instead of falling
        // through to 0.
        if (auto* i = std::get_if<int>(&v)) return float(*i);
        auto* f = std::get_if<float>(&v);
        return f ? *f : 0.f;
    } else {
        auto* p = std::get_if<D>(&v);
        return p ? *p : D{};
    }
}
}  // namespace detail

// Events in scene files: a list of persistent calls, resolved once every object exists.
bool ResolvePersistentCall(PersistentCall& call, LoadContext& ctx, std::string_view key);
bool ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, LoadContext& ctx,
                         std::string_view key);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls);
void CopyPersistentCalls(const std::vector<PersistentCall>& from, std::vector<PersistentCall>& to,
                         const RemapTable& map);

template <class... Args>
struct FieldCodec<Event<Args...>> {
    // Only the persistent calls pass through this codec, so nothing else an event may hold is
    // read, written or cloned.
    static bool Read(const nlohmann::json& j, Event<Args...>& e, LoadContext& ctx, std::string_view key) {
        return ReadPersistentCalls(j, e.persistentCalls(), ctx, key);
    }
    static nlohmann::json Write(const Event<Args...>& e) { return WritePersistentCalls(e.persistentCalls()); }
    static void Copy(const Event<Args...>& a, Event<Args...>& b, const RemapTable& map) {
        CopyPersistentCalls(a.persistentCalls(), b.persistentCalls(), map);
    }
};

template <class T>
class Register {
public:
    // Add returns the existing record for a repeated name, so a second Register replaces the
    // factory and type data but keeps the fields and handlers already listed.
    explicit Register(const std::string& name) : info_(&TypeRegistry::Instance().Add(name)) {
        info_->create = [] {
            auto c = std::make_unique<T>();
            return std::unique_ptr<Component>(std::move(c));
        };
        info_->isInstance = [](const Component& c) { return As<T>(&c) != nullptr; };
        info_->componentClass = &ComponentClass::Of<T>();
        info_->updateMask = detail::UpdateMaskOf<T>();
        TypeRegistry::Instance().Bind(typeid(T), *info_);
    }

    // Copies the fields and handlers already registered for a base class.
    template <class B> Register& Base(const std::string& baseName) {
        // Copies what the base has at this moment, so the base must be registered, with its fields
        // and handlers, before this call. An unknown base name is passed over silently.
        if (const TypeInfo* b = TypeRegistry::Instance().Find(baseName)) {
            // Entries already present win over the base's, and a later Field or Handler call
            // replaces an inherited one, so the derived version holds in either order.
            for (auto& f : b->fields) if (!info_->FindField(f.name)) info_->fields.push_back(f);
            for (auto& h : b->handlers) if (!info_->FindHandler(h.name)) info_->handlers.push_back(h);
        }
        return *this;
    }

    // C may be T or one of its bases, because the closures cast to T before applying the member
    // pointer. F, the member's type, selects the codec.
    template <class C, class F> Register& Field(const std::string& name, F C::*member) {
        // Scene files use these two keys for the component itself.
        if (name == "type" || name == "enabled")
            LogError("[Registry] " + info_->name + ": a field can't be called \"" + name + "\" in scene files");
        FieldInfo f;
        f.name = name;
        f.read = [member, name](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx, name);
        };
        f.write = [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); };
        f.copy = [member](const Component& from, Component& to, const RemapTable& map) {
            FieldCodec<F>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        };
        Replace(info_->fields, std::move(f));
        return *this;
    }

    template <class C> Register& Handler(const std::string& name, void (C::*method)()) {
        HandlerInfo h{name, ArgKind::None,
                      [method](Object& o, const ArgValue&) { (static_cast<T&>(o).*method)(); }};
        Replace(info_->handlers, std::move(h));
        return *this;
    }
    // The parameter type A fixes both the kind recorded for callers and the conversion done at
    // call time, so the two can't disagree.
    template <class C, class A> Register& Handler(const std::string& name, void (C::*method)(A)) {
        HandlerInfo h{name, detail::ArgTraits<A>::kind, [method](Object& o, const ArgValue& v) {
                          (static_cast<T&>(o).*method)(detail::ArgGet<A>(v));
                      }};
        Replace(info_->handlers, std::move(h));
        return *this;
    }

private:
    // Keeps names unique without changing the order: adding "speed" twice leaves one entry in its
    // first position, holding the later closures.
    template <class V> static void Replace(std::vector<V>& list, V item) {
        for (auto& existing : list)
            if (existing.name == item.name) { existing = std::move(item); return; }
        list.push_back(std::move(item));
    }
    TypeInfo* info_;
};

}  // namespace engine
