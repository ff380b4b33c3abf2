#pragma once
// Images blended straight into a software renderer's pixels. SDL's software renderer turns or
// mirrors an image by building a new turned copy of it on every draw; this walks only the
// screen pixels the image covers, reading the nearest texel as SDL does for our textures.
#include <cstdint>

struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

// True when `target` is a surface BlendImage can write: 32 bits a pixel, red, green and blue
// in the bytes SDL's ARGB8888 uses (alpha kept only where there is an alpha channel).
bool CanBlendInto(const SDL_Surface* target);

enum class BlendMode { kBlend, kAdd, kCopy };  // alpha blend, add, or copy (tint unused)

// Blends `image` (ARGB8888) into `target` over the quad whose corners are where the image's
// top left, top right, bottom right and bottom left land (target pixels), mirrored first as
// asked, modulated by `tint` (ARGB bytes), inside `clip`, with SDL's own arithmetic; `part`
// (texels) draws only that part of the image over the quad. An image whose own blend mode is
// SDL_BLENDMODE_NONE is taken as opaque: blended unfaded, its texels are copied. The target
// must be locked if it needs locking.
void BlendImage(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, const SDL_FPoint corner[4],
                bool mirrorX, bool mirrorY, uint32_t tint, BlendMode mode, const SDL_Rect* part = nullptr);

// Blends the colour `argb` over `area` of `target` (clipped to it), with SDL's blit arithmetic.
void BlendFill(SDL_Surface* target, const SDL_Rect& area, uint32_t argb);

}  // namespace engine
