/*
 * Translates between the typed map and its JSON text. Encoding visits each variant and wraps the
 * value in a one-member object whose key names the type; decoding goes the other way through
 * DecodeValue and DecodeFloat, which refuse a value that does not fit its tag. One refused member
 * fails the whole text, and bad text comes back as false with a reason rather than as an
 * exception.
 */
#include "engine/storage/StoredValue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

json EncodeFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Widening to double is exact: 0.1f is written as about 0.1000000015 and narrows back to the
    // same float.
    return static_cast<double>(f);
}

bool DecodeFloat(const json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

bool DecodeValue(const json& j, StoredValue& out) {
    if (!j.is_object() || j.size() != 1) return false;
    const auto member = j.begin();
    const std::string& tag = member.key();
    const json& v = member.value();
    if (tag == "b" && v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each is checked in its own type before narrowing. 3000000000 is refused, since it is above
    // 2147483647.
    if (tag == "i" && v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        } else {
            const auto i = v.get<std::int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        }
        out = v.get<int>();
        return true;
    }
    if (tag == "f") {
        float f = 0;
        if (!DecodeFloat(v, f)) return false;
        out = f;
        return true;
    }
    if (tag == "s" && v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

const char* StoredTypeName(const StoredValue& value) {
    // The case numbers follow the order of the types in StoredValue, so a change there must be
    // made here too.
    switch (value.index()) {
        case 0: return "bool";
        case 1: return "int";
        case 2: return "float";
        default: return "string";
    }
}

std::string EncodeStoredValues(const StoredValues& values) {
    json root = json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) root[key] = {{"b", v}};
                else if constexpr (std::is_same_v<T, int>) root[key] = {{"i", v}};
                else if constexpr (std::is_same_v<T, float>) root[key] = {{"f", EncodeFloat(v)}};
                else root[key] = {{"s", v}};
            },
            entry.second);
    }
    // Strings that are not valid UTF-8 are written with replacement characters, never thrown.
    return root.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

bool DecodeStoredValues(const std::string& text, StoredValues& out, std::string& error) {
    out.clear();
    // The false turns exceptions off, so bad text gives a discarded value to test.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [key, j] : root.items()) {
        StoredValue value;
        if (!DecodeValue(j, value)) {
            error = "member \"" + key + "\" is not a typed value";
            // Members before the bad one are already in out; clearing them keeps a half-read file
            // from being used.
            out.clear();
            return false;
        }
        out.emplace(key, std::move(value));
    }
    return true;
}

}  // namespace engine
