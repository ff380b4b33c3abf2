#pragma once
// Small drawing helpers shared by the graphics (internal to the UI module).
#include <SDL.h>

#include <cmath>

#include "engine/base/Math.h"

namespace engine {

inline Uint8 ToByte(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// A rect with origin lower left (engine screen pixels) as SDL's, origin upper left.
inline SDL_FRect ToSdlRect(const Rect& r, int screenHeight) {
    return {r.x, float(screenHeight) - (r.y + r.h), r.w, r.h};
}

inline void SetTextureTint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

}  // namespace engine
