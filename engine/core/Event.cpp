/*
 * Reads, resolves, runs, writes and copies the calls that a scene wires to an event.
 * ReadPersistentCalls checks the JSON and defers the path lookups; each deferred step finds its
 * objects and lets ResolvePersistentCall fill in the handler and target that Invoke uses.
 * CopyPersistentCalls redirects those references when objects are duplicated.
 */
#include "engine/core/Event.h"

#include "engine/base/Log.h"
#include "engine/core/Registry.h"

namespace engine {

void PersistentCall::Invoke(const ArgValue& dynamic) const {
    Object* target = resolvedTarget.Get();
    // A call that was never resolved, or whose target handle now gives null, is skipped silently.
    if (!target || !resolved) return;
    // An argument fixed in the scene takes precedence over the event's own.
    if (fixedArg) resolved->invoke(*target, *fixedArg);
    else resolved->invoke(*target, dynamic);
}

// Both resolved fields are written only after every check has passed, so a failed attempt leaves
// them as they were.
bool ResolvePersistentCall(PersistentCall& call, LoadContext& ctx, std::string_view key) {
    GameObject* object = call.target.Get();
    if (!object) return detail::Fail(ctx, key, "call target is missing");
    const HandlerInfo* handler = nullptr;
    Object* target = nullptr;
    // The object itself isn't a component, so its handlers come from a separate lookup in the
    // registry.
    if (call.component == "GameObject") {
        handler = TypeRegistry::Instance().FindObjectHandler(call.handler);
        target = object;
    } else {
        const TypeInfo* type = TypeRegistry::Instance().Find(call.component);
        if (!type) return detail::Fail(ctx, key, "unknown component type \"" + call.component + "\"");
        Component* c = object->GetComponentByTypeName(call.component);
        if (!c) return detail::Fail(ctx, key, "object \"" + object->Path() + "\" has no " + call.component);
        handler = type->FindHandler(call.handler);
        target = c;
    }
    if (!handler) return detail::Fail(ctx, key, "unknown handler \"" + call.component + "." + call.handler + "\"");
    // An integer is accepted for a float handler because JSON reads 2 as an integer. The reverse
    // fails: 2.5 doesn't fit an int handler. Without a fixed argument there is nothing to compare.
    if (call.fixedArg && handler->arg != KindOf(*call.fixedArg) &&
        !(handler->arg == ArgKind::Float && KindOf(*call.fixedArg) == ArgKind::Int))
        return detail::Fail(ctx, key, std::string("handler \"") + call.handler + "\" takes " + ArgKindName(handler->arg) +
                                          ", argument is " + ArgKindName(KindOf(*call.fixedArg)));
    call.resolved = handler;
    call.resolvedTarget = Handle<Object>(target);
    return true;
}

bool ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, LoadContext& ctx,
                         std::string_view key) {
    if (!j.is_array()) return detail::Fail(ctx, key, "expected a list of calls");
    calls.clear();
    // Sized once, before the loop: the deferred steps below hold references to the elements, so
    // the vector must not be resized or destroyed until they have run.
    calls.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        const std::string k = std::string(key) + "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("target") || !e.contains("handler") || !e["target"].is_string() ||
            !e["handler"].is_string()) {
            // The loop goes on after a bad entry, so one read reports them all. The skipped entry
            // stays in the list unresolved, and Invoke passes over it.
            ok = detail::Fail(ctx, k, "a call needs \"target\" and \"handler\"");
            continue;
        }
        if (e.contains("component") && !e["component"].is_string()) {
            ok = detail::Fail(ctx, k, "\"component\" must be a component name");
            continue;
        }
        PersistentCall& call = calls[i];
        call.component = e.value("component", std::string("GameObject"));
        call.handler = e["handler"].get<std::string>();
        if (e.contains("arg")) {
            const auto& a = e["arg"];
            if (a.is_boolean()) call.fixedArg = a.get<bool>();
            else if (a.is_number_integer()) call.fixedArg = a.get<int>();
            else if (a.is_number()) call.fixedArg = a.get<float>();
            else if (a.is_string()) call.fixedArg = a.get<std::string>();
            else if (a.is_object() && a.contains("object") && a["object"].is_string()) call.fixedArg = Handle<GameObject>();
            else { ok = detail::Fail(ctx, k, "unsupported argument"); continue; }
        }
        const std::string targetPath = e["target"].get<std::string>();
        // Stays empty unless the argument names an object; the fixed argument then holds an empty
        // handle until the deferred step replaces it.
        const std::string objectArg = e.contains("arg") && e["arg"].is_object() ? e["arg"].value("object", "") : "";
        // The strings are captured by value because they are locals of this loop pass. Failures in
        // here, such as an unknown path, aren't part of the ok returned below.
        ctx.Defer([&call, &ctx, targetPath, objectArg, k]() {
            GameObject* object = ctx.FindObject(targetPath);
            if (!object) return detail::Fail(ctx, k, "no object \"" + targetPath + "\"");
            call.target = Handle<GameObject>(object);
            if (!objectArg.empty()) {
                GameObject* arg = ctx.FindObject(objectArg);
                if (!arg) return detail::Fail(ctx, k, "no object \"" + objectArg + "\"");
                call.fixedArg = Handle<GameObject>(arg);
            }
            return ResolvePersistentCall(call, ctx, k);
        });
    }
    return ok;
}

nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
    // Objects are written as paths, the form the reader looks up; a handle that no longer points
    // to an object gives an empty string.
    nlohmann::json out = nlohmann::json::array();
    for (auto& c : calls) {
        nlohmann::json e = {{"target", c.target ? c.target->Path() : ""}, {"component", c.component}, {"handler", c.handler}};
        if (c.fixedArg) {
            std::visit([&](auto&& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Handle<GameObject>>) e["arg"] = {{"object", v ? v->Path() : ""}};
                else if constexpr (!std::is_same_v<V, std::monostate>) e["arg"] = v;
            }, *c.fixedArg);
        }
        out.push_back(e);
    }
    return out;
}

// The map leads from original objects to their copies. If a copied button calls its own copied
// child, the new call goes to the new child; a target outside the map is still shared with the
// original.
void CopyPersistentCalls(const std::vector<PersistentCall>& from, std::vector<PersistentCall>& to,
                         const RemapTable& map) {
    // This also copies the resolved handler, which needs no remapping because Invoke passes the
    // target to it separately.
    to = from;
    for (auto& call : to) {
        auto remap = [&](Object* p) -> Object* {
            auto it = p ? map.find(p) : map.end();
            return it == map.end() ? p : it->second;
        };
        // The cast relies on the map pairing a game object with another game object.
        call.target = Handle<GameObject>(static_cast<GameObject*>(remap(call.target.Get())));
        call.resolvedTarget = Handle<Object>(remap(call.resolvedTarget.Get()));
        // An object passed as the fixed argument is redirected by the same rule; other argument
        // kinds are plain values and stay as copied.
        if (call.fixedArg)
            if (auto* h = std::get_if<Handle<GameObject>>(&*call.fixedArg))
                *h = Handle<GameObject>(static_cast<GameObject*>(remap(h->Get())));
    }
}

}  // namespace engine
