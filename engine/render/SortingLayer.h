#pragma once
// A sorting layer: an int, or in scene files also a name from a small table
// ("Background" -100, "Default" 0, "Foreground" 100, "UI" 200; more with Define).
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace engine {

struct SortingLayer {
    int value = 0;
    constexpr SortingLayer() = default;
    constexpr SortingLayer(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static void Define(const std::string& name, int value);
    static bool Lookup(std::string_view name, int& value);
    static const std::string* NameOf(int value);  // null when the value has no name
};

template <>
struct FieldCodec<SortingLayer> {
    static bool Read(const nlohmann::json& j, SortingLayer& v, LoadContext& ctx, std::string_view key) {
        if (j.is_number_integer()) { v = j.get<int>(); return true; }
        if (j.is_string() && SortingLayer::Lookup(j.get<std::string>(), v.value)) return true;
        if (j.is_string()) return detail::Fail(ctx, key, "unknown sorting layer \"" + j.get<std::string>() + "\"");
        return detail::Fail(ctx, key, "expected a sorting layer name or whole number");
    }
    static nlohmann::json Write(SortingLayer v) {
        if (const std::string* name = SortingLayer::NameOf(v)) return *name;
        return v.value;
    }
    static void Copy(const SortingLayer& a, SortingLayer& b, const RemapTable&) { b = a; }
};

}  // namespace engine
