#include "engine/render/SoftwareDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The X (whole pixels) where a0 + step * X lies in [0, 1), narrowed into [from, to];
// `inverse` is 1 / step, or 0 when step is nil.
inline void Within(double a0, double step, double inverse, int& from, int& to) {
    if (inverse == 0) {
        if (!(a0 >= 0 && a0 < 1)) to = from - 1;
        return;
    }
    double t0 = -a0 * inverse, t1 = (1 - a0) * inverse;
    if (step < 0) std::swap(t0, t1);
    // Pixel centres strictly inside; the texel index is clamped besides, so an edge that
    // rounds either way reads the image's own edge.
    from = std::max(from, int(std::ceil(std::max(t0, -1e9))));
    to = std::min(to, int(std::ceil(std::min(t1, 1e9))) - 1);
}

// x * t / 255, rounded, for bytes.
inline uint32_t Times(uint32_t x, uint32_t t) { return ((x * t + 128) * 257) >> 16; }

inline uint32_t Tinted(uint32_t p, uint32_t tint) {
    return Times(p >> 24, tint >> 24) << 24 | Times((p >> 16) & 0xFF, (tint >> 16) & 0xFF) << 16 |
           Times((p >> 8) & 0xFF, (tint >> 8) & 0xFF) << 8 | Times(p & 0xFF, tint & 0xFF);
}

// SDL's alpha blend of one ARGB pixel over another.
inline uint32_t Blend(uint32_t s, uint32_t d) {
    const uint32_t alpha = s >> 24;
    if (alpha == 255) return s;
    uint32_t s1 = s & 0xFF00FF, d1 = d & 0xFF00FF;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FF;
    const uint32_t s2 = s & 0xFF00;
    uint32_t d2 = d & 0xFF00;
    d2 = (d2 + ((s2 - d2) * alpha >> 8)) & 0xFF00;
    const uint32_t dalpha = alpha + ((d >> 24) * (alpha ^ 0xFF) >> 8);
    return d1 | d2 | dalpha << 24;
}

// SDL's additive blend: the source weighted by its alpha, added and clamped; alpha kept.
inline uint32_t Add(uint32_t s, uint32_t d) {
    const uint32_t alpha = s >> 24;
    const uint32_t r = std::min(255u, ((d >> 16) & 0xFF) + ((((s >> 16) & 0xFF) * alpha) / 255));
    const uint32_t g = std::min(255u, ((d >> 8) & 0xFF) + ((((s >> 8) & 0xFF) * alpha) / 255));
    const uint32_t b = std::min(255u, (d & 0xFF) + (((s & 0xFF) * alpha) / 255));
    return (d & 0xFF000000u) | r << 16 | g << 8 | b;
}

struct Span {
    uint32_t* out;
    const uint8_t* pixels;
    int pitch;   // bytes
    int w, h;    // image
    int32_t u, v, du, dv;  // 16.16 texels (images are at most 8192 wide)
    int count;
};

// How a draw is tinted: not at all, in its alpha only (a fade), or in every channel.
enum TintKind { kNoTint, kAlphaTint, kFullTint };
enum ModeKind { kBlend, kAdd, kCopy };

template <int kTint, int kMode>
inline void Put(uint32_t p, uint32_t& out, uint32_t tint) {
    if constexpr (kMode == kCopy) {
        out = p;  // texel for texel, into a surface of its own
        return;
    }
    if constexpr (kTint == kAlphaTint) p = (p & 0xFFFFFFu) | Times(p >> 24, tint >> 24) << 24;
    if constexpr (kTint == kFullTint) p = Tinted(p, tint);
    if ((p >> 24) == 0) return;
    if constexpr (kMode == kAdd)
        out = Add(p, out);
    else
        out = Blend(p, out);
}

template <int kTint, int kMode>
void Fill(const Span& s, uint32_t tint) {
    int32_t u = s.u, v = s.v;
    if (s.du == 65536 && s.dv == 0) {
        // Texel for pixel along one image row.
        const int y = std::clamp(int(v >> 16), 0, s.h - 1), x0 = int(u >> 16);
        if (x0 >= 0 && x0 + s.count <= s.w) {
            const uint32_t* in = reinterpret_cast<const uint32_t*>(s.pixels + size_t(y) * size_t(s.pitch)) + x0;
            if constexpr (kTint != kFullTint && kMode == kBlend) {
                // A fade: the same sum for every pixel, without branches, so the compiler can
                // do several at once.
                const uint32_t ta = kTint == kNoTint ? 255 : tint >> 24;
                for (int i = 0; i < s.count; ++i) {
                    const uint32_t p = in[i], d = s.out[i];
                    const uint32_t a = ((p >> 24) * ta + 255) >> 8;
                    const uint32_t rb = ((d & 0xFF00FF) + ((((p & 0xFF00FF) - (d & 0xFF00FF)) * a) >> 8)) & 0xFF00FF;
                    const uint32_t g = ((d & 0xFF00) + ((((p & 0xFF00) - (d & 0xFF00)) * a) >> 8)) & 0xFF00;
                    s.out[i] = rb | g | (a + ((d >> 24) * (a ^ 0xFF) >> 8)) << 24;
                }
                return;
            }
            if constexpr (kMode == kAdd) {
                // A light: the same sum for every pixel, without branches.
                const uint32_t ta = tint >> 24, tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
                for (int i = 0; i < s.count; ++i) {
                    const uint32_t p = in[i], d = s.out[i];
                    const uint32_t a = ((p >> 24) * ta + 255) >> 8;
                    const uint32_t r = std::min(255u, ((d >> 16) & 0xFF) + ((((p >> 16) & 0xFF) * tr * a) >> 16));
                    const uint32_t g = std::min(255u, ((d >> 8) & 0xFF) + ((((p >> 8) & 0xFF) * tg * a) >> 16));
                    const uint32_t b = std::min(255u, (d & 0xFF) + (((p & 0xFF) * tb * a) >> 16));
                    s.out[i] = (d & 0xFF000000u) | r << 16 | g << 8 | b;
                }
                return;
            }
            for (int i = 0; i < s.count; ++i) Put<kTint, kMode>(in[i], s.out[i], tint);
            return;
        }
    }
    const int maxU = s.w - 1, maxV = s.h - 1;
    if (s.dv == 0) {
        // Upright: one image row, stepped across.
        const auto* in = reinterpret_cast<const uint32_t*>(s.pixels + size_t(std::clamp(int(v >> 16), 0, maxV)) * size_t(s.pitch));
        for (int i = 0; i < s.count; ++i, u += s.du) Put<kTint, kMode>(in[std::clamp(int(u >> 16), 0, maxU)], s.out[i], tint);
        return;
    }
    for (int i = 0; i < s.count; ++i, u += s.du, v += s.dv) {
        const int x = std::clamp(int(u >> 16), 0, maxU), y = std::clamp(int(v >> 16), 0, maxV);
        Put<kTint, kMode>(reinterpret_cast<const uint32_t*>(s.pixels + size_t(y) * size_t(s.pitch))[x], s.out[i], tint);
    }
}

}  // namespace

bool CanBlendInto(const SDL_Surface* target) {
    if (!target || !target->pixels || !target->format || target->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = target->format;
    return f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu &&
           (f->Amask == 0 || f->Amask == 0xFF000000u);
}

void BlendImage(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, const SDL_FPoint corner[4],
                bool mirrorX, bool mirrorY, uint32_t tint, BlendMode mode) {
    if (!CanBlendInto(target) || !image || !image->pixels || image->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        image->w <= 0 || image->h <= 0 || (tint >> 24) == 0)
        return;
    // Screen point P = c0 + a e1 + b e2 for a, b in [0, 1): a across the image, b down it.
    const double e1x = corner[1].x - corner[0].x, e1y = corner[1].y - corner[0].y;
    const double e2x = corner[3].x - corner[0].x, e2y = corner[3].y - corner[0].y;
    const double det = e1x * e2y - e1y * e2x;
    if (!(std::fabs(det) > 1e-9)) return;
    const double dadx = e2y / det, dbdx = -e1y / det;   // per pixel right
    const double dady = -e2x / det, dbdy = e1x / det;   // per row down
    const double inverseA = std::fabs(dadx) < 1e-12 ? 0 : 1 / dadx, inverseB = std::fabs(dbdx) < 1e-12 ? 0 : 1 / dbdx;

    int y0 = std::max(clip.y, 0), y1 = std::min(clip.y + clip.h, target->h) - 1;
    const int x0 = std::max(clip.x, 0), x1 = std::min(clip.x + clip.w, target->w) - 1;
    const double top = std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    const double bottom = std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    y0 = std::max(y0, int(std::floor(top)));
    y1 = std::min(y1, int(std::ceil(bottom)));
    if (y0 > y1 || x0 > x1) return;
    const double iw = image->w, ih = image->h;
    const double su = mirrorX ? -iw : iw, sv = mirrorY ? -ih : ih;  // texels per unit of a, b
    const double ou = mirrorX ? iw : 0, ov = mirrorY ? ih : 0;
    const int kind = tint == 0xFFFFFFFFu ? kNoTint : (tint & 0xFFFFFFu) == 0xFFFFFFu ? kAlphaTint : kFullTint;
    auto* const base = static_cast<uint8_t*>(target->pixels);
    Span s;
    s.pixels = static_cast<const uint8_t*>(image->pixels);
    s.pitch = image->pitch;
    s.w = image->w;
    s.h = image->h;
    s.du = int32_t(std::lround(su * dadx * 65536.0));
    s.dv = int32_t(std::lround(sv * dbdx * 65536.0));
    // a and b at the centre of pixel (0, y0), then a row at a time.
    const double px = 0.5 - corner[0].x, py = y0 + 0.5 - corner[0].y;
    double a0 = (px * e2y - py * e2x) / det, b0 = (e1x * py - e1y * px) / det;
    for (int y = y0; y <= y1; ++y, a0 += dady, b0 += dbdy) {
        int from = x0, to = x1;
        Within(a0, dadx, inverseA, from, to);
        Within(b0, dbdx, inverseB, from, to);
        if (from > to) continue;
        const double a = a0 + dadx * from, b = b0 + dbdx * from;
        s.out = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(target->pitch)) + from;
        s.u = int32_t(std::floor((ou + su * a) * 65536.0));
        s.v = int32_t(std::floor((ov + sv * b) * 65536.0));
        s.count = to - from + 1;
        if (mode == BlendMode::kCopy) {
            Fill<kNoTint, kCopy>(s, tint);
            continue;
        }
        switch ((mode == BlendMode::kAdd ? 3 : 0) + kind) {
            case kNoTint: Fill<kNoTint, kBlend>(s, tint); break;
            case kAlphaTint: Fill<kAlphaTint, kBlend>(s, tint); break;
            case kFullTint: Fill<kFullTint, kBlend>(s, tint); break;
            case 3 + kNoTint: Fill<kNoTint, kAdd>(s, tint); break;
            case 3 + kAlphaTint: Fill<kAlphaTint, kAdd>(s, tint); break;
            default: Fill<kFullTint, kAdd>(s, tint); break;
        }
    }
}

void BlendFill(SDL_Surface* target, const SDL_Rect& area, uint32_t argb) {
    if (!CanBlendInto(target)) return;
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, target->w), y1 = std::min(area.y + area.h, target->h);
    const uint32_t alpha = argb >> 24;
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    const uint32_t s1 = argb & 0xFF00FF, s2 = argb & 0xFF00, keep = alpha ^ 0xFF;
    auto* const base = static_cast<uint8_t*>(target->pixels);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(target->pitch));
        for (int x = x0; x < x1; ++x) {
            // Blend() with the colour held still.
            const uint32_t d = row[x];
            const uint32_t d1 = ((d & 0xFF00FF) + ((s1 - (d & 0xFF00FF)) * alpha >> 8)) & 0xFF00FF;
            const uint32_t d2 = ((d & 0xFF00) + ((s2 - (d & 0xFF00)) * alpha >> 8)) & 0xFF00;
            row[x] = d1 | d2 | (alpha + ((d >> 24) * keep >> 8)) << 24;
        }
    }
}

}  // namespace engine
