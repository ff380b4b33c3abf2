/*
 * Keeps material parameters in a reference-counted state that named materials share and unnamed
 * ones copy. A table of weak references finds the live state for a name, and the JSON codec goes
 * through the same table, so loaded materials join those already alive. Each state's version
 * counts its changes.
 */
#include "engine/render/Material.h"

#include <map>

namespace engine {

namespace {
// Weak entries don't keep a state alive: once its last material is gone, the name starts again
// empty. They are typed void because State is private to Material.
std::map<std::string, std::weak_ptr<void>, std::less<>>& SharedStates() {
    static std::map<std::string, std::weak_ptr<void>, std::less<>> states;
    return states;
}
}  // namespace

// `state_` is never null, so the other methods use it unchecked.
Material::Material() : state_(std::make_shared<State>()) {}

Material::Material(const Material& other)
    : state_(other.name().empty() ? std::make_shared<State>(*other.state_) : other.state_) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    if (other.name().empty()) {
        auto copy = std::make_shared<State>(*other.state_);
        // Counts on from the target's version, not the source's: a target at 7 given a source at 2
        // ends at 8.
        copy->version = state_->version + 1;  // renderers holding the old values must notice
        state_ = std::move(copy);
    } else {
        // The shared version may equal the old one, so here only identity() is sure to show the
        // change.
        state_ = other.state_;
    }
    return *this;
}

Material Material::Shared(const std::string& name) {
    Material m;
    auto& states = SharedStates();
    auto it = states.find(name);
    if (it != states.end())
        if (auto live = it->second.lock()) {
            m.state_ = std::static_pointer_cast<State>(live);
            return m;
        }
    // Reached only with a fresh state, so a live one is never renamed.
    m.state_->name = name;
    states[name] = m.state_;
    return m;
}

void Material::SetFloat(std::string_view param, float value) {
    for (auto& [n, v] : state_->floats)
        if (n == param) {
            if (v != value) {
                v = value;
                ++state_->version;
            }
            return;
        }
    // A new parameter counts as a change even at 0, since HasFloat now answers differently.
    state_->floats.emplace_back(std::string(param), value);
    ++state_->version;
}

float Material::GetFloat(std::string_view param, float fallback) const {
    for (auto& [n, v] : state_->floats)
        if (n == param) return v;
    return fallback;
}

bool Material::HasFloat(std::string_view param) const {
    for (auto& [n, v] : state_->floats)
        if (n == param) return true;
    return false;
}

bool FieldCodec<Material>::Read(const nlohmann::json& j, Material& v, LoadContext& ctx, std::string_view key) {
    if (j.is_null()) { v = Material(); return true; }
    if (j.is_string()) {
        if (j.get<std::string>().empty()) return detail::Fail(ctx, key, "a material name can't be empty");
        v = Material::Shared(j.get<std::string>());
        return true;
    }
    if (!j.is_object()) return detail::Fail(ctx, key, "expected a material name or { \"name\", \"floats\" }");
    for (auto& [k, _] : j.items())
        if (k != "name" && k != "floats") return detail::Fail(ctx, key, "unknown material key \"" + k + "\"");
    Material m;
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty())
            return detail::Fail(ctx, key, "a material name must be a non-empty string");
        m = Material::Shared(j["name"].get<std::string>());
    }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) return detail::Fail(ctx, key, "\"floats\" must map names to numbers");
        for (auto& [param, value] : j["floats"].items()) {
            if (!value.is_number()) return detail::Fail(ctx, key, "material float \"" + param + "\" must be a number");
            // With a name, this writes into the shared state, so every holder of that name sees
            // the value.
            m.SetFloat(param, value.get<float>());
        }
    }
    // `v` is reassigned only once the whole object has been accepted.
    v = m;
    return true;
}

nlohmann::json FieldCodec<Material>::Write(const Material& v) {
    nlohmann::json floats = nlohmann::json::object();
    for (auto& [n, value] : v.floats()) floats[n] = value;
    nlohmann::json out = {{"floats", floats}};
    // An unnamed material leaves the key out, because Read rejects an empty name.
    if (!v.name().empty()) out["name"] = v.name();
    return out;
}

}  // namespace engine
