#pragma once
// The sprite effects a material drives, applied once per bucket to a CPU raster.
#include <cstdint>

#include "engine/render/Material.h"

struct SDL_Surface;

namespace engine {

struct SpriteEffect {
    static constexpr int kCutSteps = 32;     // alpha cut and dissolve in 1/32 steps
    static constexpr int kInvertSteps = 16;  // inversion in 1/16 steps
    static constexpr int kMaxBlur = 64;      // raster pixels
    static constexpr float kBlurPixelsPerUnit = 10;  // image pixels of blur per unit of _BlurSize

    int blurRadius = 0;  // raster pixels
    int alphaCut = 0;    // alpha at or below alphaCut/kCutSteps is cut
    int dissolve = 0;    // grain below dissolve/kCutSteps is cut
    int invert = 0;      // 0..kInvertSteps
    uint32_t tint = 0xFFFFFFFFu;  // ARGB multiplied in last: a tint that holds still, baked

    bool none() const { return blurRadius == 0 && alphaCut == 0 && dissolve == 0 && invert == 0 && tint == 0xFFFFFFFFu; }
    bool operator==(const SpriteEffect&) const = default;

    // rasterScale: raster pixels per pixel of the image's own size (a blur looks the same at any size).
    static SpriteEffect FromMaterial(const Material& material, float rasterScale);
};

// A new ARGB8888 surface: `source` with the effect applied (blur, cuts, inversion, then the
// tint, multiplied as a draw-time tint would be).
// Null when the surface can't be made.
SDL_Surface* ApplyEffect(SDL_Surface* source, const SpriteEffect& effect);

}  // namespace engine
