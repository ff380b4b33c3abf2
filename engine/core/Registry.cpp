/*
 * Keeps the process-wide table from component names and C++ types to TypeInfo records, and answers
 * lookups in it. Add makes a record the first time a name is seen and hands back the same one
 * afterwards; the finders return null for an unknown key. Handlers that act on a game object
 * itself come from a separate fixed list, outside the type table.
 */
#include "engine/core/Registry.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const HandlerInfo* TypeInfo::FindHandler(std::string_view handler) const {
    for (auto& h : handlers)
        if (h.name == handler) return &h;
    return nullptr;
}

// A function-local static is built on first use, so registrations made by static objects in other
// source files find the registry ready.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name) {
    auto& slot = types_[name];
    // A new name has just been given a null pointer by operator[], so null here means the record
    // still has to be made.
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = name;
    }
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const HandlerInfo* TypeRegistry::FindObjectHandler(std::string_view name) const {
    static const std::vector<HandlerInfo> handlers = {
        {"SetActive", ArgKind::Bool,
         [](Object& o, const ArgValue& v) {
             // An argument that holds no bool gives a null b, and the call becomes
             // SetActive(false).
             auto* b = std::get_if<bool>(&v);
             static_cast<GameObject&>(o).SetActive(b && *b);
         }},
        {"Destroy", ArgKind::None, [](Object& o, const ArgValue&) { engine::Destroy(&static_cast<GameObject&>(o)); }},
    };
    for (auto& h : handlers)
        if (h.name == name) return &h;
    return nullptr;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : types_) out.push_back(name);
    return out;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "none";
}

}  // namespace engine
