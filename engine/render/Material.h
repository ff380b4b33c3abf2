#pragma once
// A material: named float parameters that drive the sprite effects. A named material shares
// its parameters with every other material of that name alive at the time, so a controller
// and the renderers it drives see the same values.
//
// Parameters the sprite renderer reads (aliases in brackets):
//   _BlurSize [_Size]     box blur radius, 10 pixels of the image's own size per unit
//   _AlphaThreshold       pixels whose alpha is at or below this (0..1) are cut
//   _Threshold            dissolve: this fraction (0..1) of the pixels is cut, in a fixed grain
//   _Invert [_Inver]      0..1 blend towards the inverted colour
// Values are bucketed (blur by whole pixels, the rest in 1/32 or 1/16 steps) and each result
// is cached, so moving a parameter costs one pass per new bucket, not per frame.
//
// Scene files: "material": "frostedGlass" (shared by name), or
//   "material": { "name": "frostedGlass", "floats": { "_Size": 0.5 } } (name optional).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class Material {
public:
    Material();
    Material(const Material& other);  // unnamed: a copy of the values; named: the same values
    Material& operator=(const Material& other);
    // The parameters of `name`, created empty when no material of that name is alive.
    static Material Shared(const std::string& name);

    const std::string& name() const { return state_->name; }
    void SetFloat(std::string_view param, float value);
    float GetFloat(std::string_view param, float fallback = 0) const;
    bool HasFloat(std::string_view param) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return state_->floats; }
    // Rises on every change; renderers rebuild their effect when it moves.
    unsigned version() const { return state_->version; }
    // Which parameter set this is (changes on assignment from another material).
    const void* identity() const { return state_.get(); }

private:
    struct State {
        std::string name;
        std::vector<std::pair<std::string, float>> floats;
        unsigned version = 0;
    };
    std::shared_ptr<State> state_;
};

template <>
struct FieldCodec<Material> {
    static bool Read(const nlohmann::json& j, Material& v, LoadContext& ctx, std::string_view key);
    static nlohmann::json Write(const Material& v);
    static void Copy(const Material& a, Material& b, const RemapTable&) { b = a; }
};

}  // namespace engine
