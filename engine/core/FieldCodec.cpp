/*
 * Turns JSON vectors and colours into engine values and keeps one table of asset checkers, looked
 * up by kind. A checker counts only once RegisterKind has run for its kind; until then
 * AssetCatalog::Check tests just the folder rule. The readers return false after reporting through
 * the LoadContext, and true without reporting anything.
 */
#include "engine/core/FieldCodec.h"

#include <cstdlib>
#include <map>

#include "engine/base/Assets.h"

namespace engine {

namespace {
// Built on the first call, so registrations made during static initialisation find a ready map.
// std::less<> lets find() take a string_view without building a string.
std::map<std::string, AssetCatalog::Checker, std::less<>>& Checkers() {
    static std::map<std::string, AssetCatalog::Checker, std::less<>> checkers;
    return checkers;
}

// Checks every digit first, because strtol would stop quietly at a bad one. FF8000 gives 255, 128
// and 0, so about 1, 0.502 and 0, with alpha 1.
bool ParseHex(std::string_view s, Color& c) {
    if (s.size() != 6 && s.size() != 8) return false;
    for (char ch : s)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    auto byte = [&](size_t i) { return float(std::strtol(std::string(s.substr(i, 2)).c_str(), nullptr, 16)) / 255.f; };
    c = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f};
    return true;
}
}  // namespace

void AssetCatalog::RegisterKind(const std::string& kind, Checker checker) { Checkers()[kind] = std::move(checker); }

bool AssetCatalog::Check(std::string_view kind, std::string_view path, std::string& why) {
    if (!IsInsideAssets(path)) {
        why = "a data path must stay inside the assets folder";
        return false;
    }
    auto it = Checkers().find(kind);
    if (it == Checkers().end()) return true;  // nothing registered that could tell
    return it->second(path, why);
}

// Components the input leaves out keep their old value: two numbers read with n = 3 leave out[2]
// alone, and {"y": 2} sets only out[1]. n must not exceed 3, the size of the names table.
bool ReadVector(const nlohmann::json& j, float* out, int n, LoadContext& ctx, std::string_view key) {
    if (j.is_array() && int(j.size()) >= 2 && int(j.size()) <= n) {
        for (int i = 0; i < int(j.size()); ++i) {
            if (!j[size_t(i)].is_number()) return detail::Fail(ctx, key, "expected numbers");
            out[i] = j[size_t(i)].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        static const char* names[] = {"x", "y", "z"};
        for (int i = 0; i < n; ++i)
            if (j.contains(names[i])) {
                if (!j[names[i]].is_number()) return detail::Fail(ctx, key, "expected numbers");
                out[i] = j[names[i]].get<float>();
            }
        return true;
    }
    return detail::Fail(ctx, key, "expected a list of " + std::to_string(n) + " numbers");
}

bool ReadColor(const nlohmann::json& j, Color& c, LoadContext& ctx, std::string_view key) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && ParseHex(std::string_view(s).substr(1), c)) return true;
        return detail::Fail(ctx, key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starts at 1 so that a three-number list gets alpha 1. c stays untouched if an entry is
        // not a number.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return detail::Fail(ctx, key, "expected numbers");
            v[i] = j[i].get<float>();
        }
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return detail::Fail(ctx, key, "expected a colour");
}

}  // namespace engine
