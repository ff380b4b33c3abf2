/*
 * Turns a material's float parameters into a bucketed SpriteEffect, then bakes that effect into a
 * copy of a raster on the CPU. FromMaterial rounds each parameter to whole steps, so nearby values
 * give equal effects. ApplyEffect runs its stages in a fixed order, so the cuts test the blurred
 * alpha and the tint scales the inverted colour.
 */
#include "engine/render/ImageEffects.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// A parameter that is set wins even at 0; the alias `b` counts only when `a` was never set.
float FirstOf(const Material& m, std::string_view a, std::string_view b = {}) {
    if (m.HasFloat(a)) return m.GetFloat(a);
    if (!b.empty() && m.HasFloat(b)) return m.GetFloat(b);
    return 0;
}

// Rounds to the nearest step: 0.5 of 32 steps gives 16, and anything under 1/64 gives 0, which
// leaves the effect off.
int Steps(float value, int steps) { return std::clamp(int(std::lround(Clamp01(value) * float(steps))), 0, steps); }

// A fixed grain in [0, 1) per pixel, so a dissolve eats the same pixels every time.
float Grain(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 16 bits over 65536 stay below 1, so a full dissolve (32/32) cuts every pixel.
    return float(h & 0xFFFFu) / 65536.f;
}

// One box pass along rows (or columns with stride) over premultiplied channels.
void BoxPass(std::vector<float>& data, int w, int h, int radius, bool horizontal) {
    // Slides a window of 2 * radius + 1 pixels along each line. The sum is divided by the full
    // window even at the borders, so whatever lies outside counts as transparent and the edges
    // fade.
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<float> line(size_t(len) * 4);
    const float norm = 1.f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float* {
            const int x = horizontal ? i : l, y = horizontal ? l : i;
            return &data[(size_t(y) * size_t(w) + size_t(x)) * 4];
        };
        float sum[4] = {0, 0, 0, 0};
        for (int i = 0; i <= radius && i < len; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += at(i)[c];
        for (int i = 0; i < len; ++i) {
            // Results wait in `line` because later steps still subtract unblurred values from
            // `data`.
            for (int c = 0; c < 4; ++c) line[size_t(i) * 4 + size_t(c)] = sum[c] * norm;
            // Moves the window on by one: with radius 2 at i = 5 it covers 3..7, so 8 joins and 3
            // leaves.
            const int add = i + radius + 1, drop = i - radius;
            if (add < len)
                for (int c = 0; c < 4; ++c) sum[c] += at(add)[c];
            if (drop >= 0)
                for (int c = 0; c < 4; ++c) sum[c] -= at(drop)[c];
        }
        for (int i = 0; i < len; ++i)
            for (int c = 0; c < 4; ++c) at(i)[c] = line[size_t(i) * 4 + size_t(c)];
    }
}

void Blur(uint32_t* px, int w, int h, int pitchPx, int radius) {
    std::vector<float> data(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = px[size_t(y) * size_t(pitchPx) + size_t(x)];
            const float a = float(p >> 24) / 255.f;
            float* d = &data[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Weighting by alpha keeps the hidden colour of transparent pixels from bleeding in.
            // Opaque red averaged with two clear pixels gives 85 at alpha 1/3; dividing by alpha
            // afterwards restores 255.
            d[0] = float((p >> 16) & 0xFF) * a;
            d[1] = float((p >> 8) & 0xFF) * a;
            d[2] = float(p & 0xFF) * a;
            d[3] = a;
        }
    BoxPass(data, w, h, radius, true);
    BoxPass(data, w, h, radius, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* d = &data[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const float a = d[3];
            // Nearly clear pixels get no colour, as dividing by a rounding remainder would give
            // noise.
            auto ch = [&](float v) { return a > 1e-6f ? uint32_t(std::clamp(v / a, 0.f, 255.f) + 0.5f) : 0u; };
            const uint32_t a8 = uint32_t(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
            px[size_t(y) * size_t(pitchPx) + size_t(x)] = (a8 << 24) | (ch(d[0]) << 16) | (ch(d[1]) << 8) | ch(d[2]);
        }
}

}  // namespace

SpriteEffect SpriteEffect::FromMaterial(const Material& m, float rasterScale) {
    SpriteEffect e;
    const float blur = FirstOf(m, "_BlurSize", "_Size");
    if (blur > 0)
        e.blurRadius = std::clamp(int(std::lround(blur * kBlurPixelsPerUnit * rasterScale)), 0, kMaxBlur);
    e.alphaCut = Steps(FirstOf(m, "_AlphaThreshold"), kCutSteps);
    e.dissolve = Steps(FirstOf(m, "_Threshold"), kCutSteps);
    e.invert = Steps(FirstOf(m, "_Invert", "_Inver"), kInvertSteps);
    return e;
}

// The caller owns the result, a plain converted copy when there is no effect.
SDL_Surface* ApplyEffect(SDL_Surface* source, const SpriteEffect& effect) {
    SDL_Surface* out = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!out) return nullptr;
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    if (effect.none()) return out;
    SDL_LockSurface(out);
    auto* px = static_cast<uint32_t*>(out->pixels);
    const int w = out->w, h = out->h, pitchPx = out->pitch / 4;
    if (effect.blurRadius > 0) Blur(px, w, h, pitchPx, effect.blurRadius);
    // An alphaCut of 16 gives 127: alpha 127 is cut, 128 stays.
    const uint32_t cut = uint32_t(effect.alphaCut * 255 / SpriteEffect::kCutSteps);
    const float dissolve = float(effect.dissolve) / float(SpriteEffect::kCutSteps);
    const int inv = effect.invert;
    const uint32_t ta = effect.tint >> 24, tr = (effect.tint >> 16) & 0xFF, tg = (effect.tint >> 8) & 0xFF,
                   tb = effect.tint & 0xFF;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[size_t(y) * size_t(pitchPx) + size_t(x)];
            uint32_t a = p >> 24;
            if ((effect.alphaCut > 0 && a <= cut) || (effect.dissolve > 0 && Grain(x, y) < dissolve)) a = 0;
            if (a == 0) {
                p = 0;
                continue;
            }
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (inv > 0) {
                // At 8 of 16 steps every channel lands on 127; at 16 it is exactly 255 - c.
                auto flip = [&](uint32_t c) { return uint32_t((int(c) * (SpriteEffect::kInvertSteps - inv) + int(255 - c) * inv) / SpriteEffect::kInvertSteps); };
                r = flip(r);
                g = flip(g);
                b = flip(b);
            }
            if (effect.tint != 0xFFFFFFFFu) {
                r = r * tr / 255, g = g * tg / 255, b = b * tb / 255, a = a * ta / 255;
                // Integer division can take a faint alpha to 0, as in 1 * 128 / 255.
                if (a == 0) {
                    p = 0;
                    continue;
                }
            }
            p = (a << 24) | (r << 16) | (g << 8) | b;
        }
    SDL_UnlockSurface(out);
    return out;
}

}  // namespace engine
