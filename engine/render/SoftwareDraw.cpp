#include "engine/render/SoftwareDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// SDL's alpha blend of one ARGB pixel over another, channel by channel: d + (s - d) * a / 256,
// the source kept where it is opaque and the target where it is clear.
inline uint32_t Blend(uint32_t s, uint32_t d) {
    const uint32_t alpha = s >> 24;
    if (alpha == 255) return s;
    if (alpha == 0) return d;
    const uint32_t keep = 256 - alpha;
    const uint32_t r = (((s >> 16) & 0xFF) * alpha + ((d >> 16) & 0xFF) * keep) >> 8;
    const uint32_t g = (((s >> 8) & 0xFF) * alpha + ((d >> 8) & 0xFF) * keep) >> 8;
    const uint32_t b = ((s & 0xFF) * alpha + (d & 0xFF) * keep) >> 8;
    const uint32_t dalpha = alpha + ((d >> 24) * (alpha ^ 0xFF) >> 8);
    return dalpha << 24 | r << 16 | g << 8 | b;
}

// SDL's additive blend: the source weighted by its alpha (rounded), added and clamped; alpha kept.
inline uint32_t Add(uint32_t s, uint32_t d) {
    const uint32_t alpha = s >> 24;
    const uint32_t r = std::min(255u, ((d >> 16) & 0xFF) + Times((s >> 16) & 0xFF, alpha));
    const uint32_t g = std::min(255u, ((d >> 8) & 0xFF) + Times((s >> 8) & 0xFF, alpha));
    const uint32_t b = std::min(255u, (d & 0xFF) + Times(s & 0xFF, alpha));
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

// How a draw is tinted: not at all, in its alpha only (a fade), or in every channel; or an
// opaque image faded, whose every texel then has the tint's alpha.
enum TintKind { kNoTint, kAlphaTint, kFullTint, kFadedOpaque };
enum ModeKind { kBlend, kAdd, kCopy };

template <int kTint>
inline uint32_t TintedBy(uint32_t p, uint32_t tint) {
    if constexpr (kTint == kAlphaTint || kTint == kFadedOpaque) return (p & 0xFFFFFFu) | Times(p >> 24, tint >> 24) << 24;
    if constexpr (kTint == kFullTint) return Tinted(p, tint);
    return p;
}

template <int kTint, int kMode>
inline void Put(uint32_t p, uint32_t& out, uint32_t tint) {
    p = TintedBy<kTint>(p, tint);
    if constexpr (kMode == kCopy) {
        out = p;  // into a surface of its own, or an opaque image not faded
        return;
    }
    if ((p >> 24) == 0) return;
    if constexpr (kMode == kAdd)
        out = Add(p, out);
    else
        out = Blend(p, out);
}

#if defined(__SSE2__)
// Blend() and Times() four pixels at a time, in 16-bit lanes (every sum fits in one).
struct Blend4 {
    __m128i tint;  // full tint: B, G, R, A of the tint in 16-bit lanes, twice; alpha tint: A in each 32-bit lane
    __m128i fade, keep;  // a faded opaque image: Half()'s alpha and what it keeps of the target, held still

    template <int kTint> static Blend4 For(uint32_t t) {
        Blend4 b;
        if constexpr (kTint == kFullTint)
            b.tint = _mm_unpacklo_epi8(_mm_set1_epi32(int(t)), _mm_setzero_si128());
        else
            b.tint = _mm_set1_epi32(int(t >> 24));
        if constexpr (kTint == kFadedOpaque) {
            const short a = short(t >> 24);
            b.fade = _mm_set1_epi16(a);
            b.keep = _mm_set_epi16(short(255 - a), short(256 - a), short(256 - a), short(256 - a), short(255 - a),
                                   short(256 - a), short(256 - a), short(256 - a));
        }
        return b;
    }
    // x * t / 255 rounded, per 16-bit lane: ((v + (v >> 8)) >> 8 for v = x * t + 128 equals Times().
    static __m128i Times16(__m128i x, __m128i t) {
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(x, t), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    }
    template <int kTint> __m128i Tint(__m128i s) const {
        const __m128i zero = _mm_setzero_si128();
        if constexpr (kTint == kFullTint)
            return _mm_packus_epi16(Times16(_mm_unpacklo_epi8(s, zero), tint), Times16(_mm_unpackhi_epi8(s, zero), tint));
        if constexpr (kTint == kAlphaTint) {
            const __m128i a = Times16(_mm_srli_epi32(s, 24), tint);
            return _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0xFFFFFF)), _mm_slli_epi32(a, 24));
        }
        return s;
    }
    // Colour lanes: (s * a + d * (256 - a)) >> 8; alpha lane: (256 * a + d * (255 - a)) >> 8.
    static __m128i Half(__m128i s16, __m128i d16, __m128i a16) {
        const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i s = _mm_or_si128(_mm_and_si128(s16, colour), _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0));
        const __m128i keep = _mm_sub_epi16(_mm_set_epi16(255, 256, 256, 256, 255, 256, 256, 256), a16);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a16), _mm_mullo_epi16(d16, keep)), 8);
    }
    // Add(): each colour times its alpha, added with saturation; the target's alpha kept.
    static __m128i Plus(__m128i s, __m128i d) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i aa = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i lo = Times16(_mm_unpacklo_epi8(s, zero), _mm_and_si128(_mm_unpacklo_epi32(aa, aa), colour));
        const __m128i hi = Times16(_mm_unpackhi_epi8(s, zero), _mm_and_si128(_mm_unpackhi_epi32(aa, aa), colour));
        return _mm_adds_epu8(d, _mm_packus_epi16(lo, hi));
    }
    // Over() for texels that all have the same alpha, `fade`.
    __m128i Faded(__m128i s, __m128i d) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1), whole = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
        auto half = [&](__m128i s16, __m128i d16) {
            const __m128i source = _mm_or_si128(_mm_and_si128(s16, colour), whole);
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(source, fade), _mm_mullo_epi16(d16, keep)), 8);
        };
        return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    }
    static __m128i Over(__m128i s, __m128i d) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i aa = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i blended = _mm_packus_epi16(Half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(aa, aa)),
                                                 Half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(aa, aa)));
        const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255)), clear = _mm_cmpeq_epi32(a, zero);
        const __m128i r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
        return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
    }
};
#endif

// Blends (or adds) `count` texels over `out`: texel(i) is the i-th (in[i] when `in` is given).
template <int kTint, int kMode = kBlend, class Texel>
inline void BlendRun(uint32_t* out, int count, uint32_t tint, const uint32_t* in, Texel&& texel) {
    static_assert(kMode == kBlend || kMode == kAdd);
    int i = 0;
#if defined(__SSE2__)
    const Blend4 four = Blend4::For<kTint>(tint);
    for (; i + 4 <= count; i += 4) {
        __m128i s;
        if (in) {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        } else {
            const uint32_t t0 = texel(i), t1 = texel(i + 1), t2 = texel(i + 2), t3 = texel(i + 3);
            s = _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
        }
        __m128i* to = reinterpret_cast<__m128i*>(out + i);
        if constexpr (kTint == kFadedOpaque) {
            _mm_storeu_si128(to, four.Faded(s, _mm_loadu_si128(to)));
            continue;
        }
        s = four.Tint<kTint>(s);
        // Four opaque texels cover what is there, four clear ones leave it: neither reads the
        // screen, which a clear has mostly left out of the cache.
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if constexpr (kMode == kAdd) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) != 0xFFFF)
                _mm_storeu_si128(to, Blend4::Plus(s, _mm_loadu_si128(to)));
            continue;
        }
        const int opaque = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))));
        const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())));
        if (opaque == 0xF) {
            _mm_storeu_si128(to, s);
        } else if ((opaque | clear) == 0xF) {
            // Only opaque and clear ones (a hard edge): the opaque ones stored one by one.
            alignas(16) uint32_t texels[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(texels), s);
            for (int k = 0; k < 4; ++k)
                if (opaque & (1 << k)) out[i + k] = texels[k];
        } else {
            _mm_storeu_si128(to, Blend4::Over(s, _mm_loadu_si128(to)));
        }
    }
#endif
    for (; i < count; ++i) Put<kTint, kMode>(in ? in[i] : texel(i), out[i], tint);
}

template <int kTint, int kMode>
void Fill(const Span& s, uint32_t tint) {
    const int32_t u = s.u, v = s.v;
    const int maxU = s.w - 1, maxV = s.h - 1;
    auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(s.pixels + size_t(y) * size_t(s.pitch)); };
    if (s.du == 65536 && s.dv == 0) {
        // Texel for pixel along one image row.
        const int x0 = int(u >> 16);
        if (x0 >= 0 && x0 + s.count <= s.w) {
            const uint32_t* in = row(std::clamp(int(v >> 16), 0, maxV)) + x0;
            if constexpr (kMode == kCopy && kTint == kNoTint)
                std::copy(in, in + s.count, s.out);
            else if constexpr (kMode == kCopy)
                for (int i = 0; i < s.count; ++i) Put<kTint, kMode>(in[i], s.out[i], tint);
            else
                BlendRun<kTint, kMode>(s.out, s.count, tint, in, [](int) { return 0u; });
            return;
        }
    }
    auto run = [&](auto&& texel) {
        if constexpr (kMode == kCopy)
            for (int i = 0; i < s.count; ++i) Put<kTint, kMode>(texel(i), s.out[i], tint);
        else
            BlendRun<kTint, kMode>(s.out, s.count, tint, nullptr, texel);
    };
    auto inside = [&](int32_t t0, int32_t step, int max) {
        const int first = int(t0 >> 16), last = int((t0 + int64_t(step) * (s.count - 1)) >> 16);
        return std::min(first, last) >= 0 && std::max(first, last) <= max;
    };
    if (s.dv == 0) {
        // Upright: one image row, stepped across; the clamp only where an end texel needs it.
        const uint32_t* in = row(std::clamp(int(v >> 16), 0, maxV));
        if (inside(u, s.du, maxU))
            run([&](int i) { return in[(u + int64_t(s.du) * i) >> 16]; });
        else
            run([&](int i) { return in[std::clamp(int((u + int64_t(s.du) * i) >> 16), 0, maxU)]; });
        return;
    }
    if (inside(u, s.du, maxU) && inside(v, s.dv, maxV)) {
        run([&](int i) { return row(int((v + int64_t(s.dv) * i) >> 16))[(u + int64_t(s.du) * i) >> 16]; });
        return;
    }
    run([&](int i) {
        const int x = std::clamp(int((u + int64_t(s.du) * i) >> 16), 0, maxU);
        const int y = std::clamp(int((v + int64_t(s.dv) * i) >> 16), 0, maxV);
        return row(y)[x];
    });
}

}  // namespace

bool CanBlendInto(const SDL_Surface* target) {
    if (!target || !target->pixels || !target->format || target->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = target->format;
    return f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu &&
           (f->Amask == 0 || f->Amask == 0xFF000000u);
}

namespace {

// Where a draw's rows start and how they step: screen point P = c0 + a e1 + b e2 for a, b in
// [0, 1), a across the image and b down it.
struct Walk {
    double a0, b0;         // at the centre of pixel (0, y0)
    double dadx, dbdx;     // per pixel right
    double dady, dbdy;     // per row down
    double inverseA, inverseB;
    double su, sv, ou, ov;  // texels per unit of a, b, and where they start (mirrored)
    int x0, x1, y0, y1;    // the clip's pixels, inclusive
    bool upright;          // a depends on x only, b on y only
    uint8_t* base;
    int pitch;
};

template <int kTint, int kMode>
void Rows(const Walk& w, Span s, uint32_t tint) {
    double a0 = w.a0, b0 = w.b0;
    if (w.upright) {
        // Every row covers the same pixels and starts at the same texel column.
        int from = w.x0, to = w.x1;
        Within(a0, w.dadx, w.inverseA, from, to);
        if (from > to) return;
        s.u = int32_t(std::floor((w.ou + w.su * (a0 + w.dadx * from)) * 65536.0));
        s.count = to - from + 1;
        for (int y = w.y0; y <= w.y1; ++y, b0 += w.dbdy) {
            if (!(b0 >= 0 && b0 < 1)) continue;
            s.out = reinterpret_cast<uint32_t*>(w.base + size_t(y) * size_t(w.pitch)) + from;
            s.v = int32_t(std::floor((w.ov + w.sv * b0) * 65536.0));
            Fill<kTint, kMode>(s, tint);
        }
        return;
    }
    for (int y = w.y0; y <= w.y1; ++y, a0 += w.dady, b0 += w.dbdy) {
        int from = w.x0, to = w.x1;
        Within(a0, w.dadx, w.inverseA, from, to);
        Within(b0, w.dbdx, w.inverseB, from, to);
        if (from > to) continue;
        const double a = a0 + w.dadx * from, b = b0 + w.dbdx * from;
        s.out = reinterpret_cast<uint32_t*>(w.base + size_t(y) * size_t(w.pitch)) + from;
        s.u = int32_t(std::floor((w.ou + w.su * a) * 65536.0));
        s.v = int32_t(std::floor((w.ov + w.sv * b) * 65536.0));
        s.count = to - from + 1;
        Fill<kTint, kMode>(s, tint);
    }
}

}  // namespace

void BlendImage(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, const SDL_FPoint corner[4],
                bool mirrorX, bool mirrorY, uint32_t tint, BlendMode mode, const SDL_Rect* part) {
    if (!CanBlendInto(target) || !image || !image->pixels || image->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        image->w <= 0 || image->h <= 0 || (tint >> 24) == 0)
        return;
    SDL_Rect texels{0, 0, image->w, image->h};
    if (part && !SDL_IntersectRect(part, &texels, &texels)) return;
    const double e1x = corner[1].x - corner[0].x, e1y = corner[1].y - corner[0].y;
    const double e2x = corner[3].x - corner[0].x, e2y = corner[3].y - corner[0].y;
    const double det = e1x * e2y - e1y * e2x;
    if (!(std::fabs(det) > 1e-9)) return;
    Walk w;
    w.dadx = e2y / det, w.dbdx = -e1y / det;
    w.dady = -e2x / det, w.dbdy = e1x / det;
    w.inverseA = std::fabs(w.dadx) < 1e-12 ? 0 : 1 / w.dadx, w.inverseB = std::fabs(w.dbdx) < 1e-12 ? 0 : 1 / w.dbdx;
    w.upright = e1y == 0 && e2x == 0;

    w.y0 = std::max(clip.y, 0), w.y1 = std::min(clip.y + clip.h, target->h) - 1;
    w.x0 = std::max(clip.x, 0), w.x1 = std::min(clip.x + clip.w, target->w) - 1;
    const double top = std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    const double bottom = std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    w.y0 = std::max(w.y0, int(std::floor(top)));
    w.y1 = std::min(w.y1, int(std::ceil(bottom)));
    if (w.y0 > w.y1 || w.x0 > w.x1) return;
    const double iw = texels.w, ih = texels.h;
    w.su = mirrorX ? -iw : iw, w.sv = mirrorY ? -ih : ih;
    w.ou = mirrorX ? iw : 0, w.ov = mirrorY ? ih : 0;
    const double px = 0.5 - corner[0].x, py = w.y0 + 0.5 - corner[0].y;
    w.a0 = (px * e2y - py * e2x) / det, w.b0 = (e1x * py - e1y * px) / det;
    w.base = static_cast<uint8_t*>(target->pixels);
    w.pitch = target->pitch;

    Span s;
    s.pixels = static_cast<const uint8_t*>(image->pixels) + size_t(texels.y) * size_t(image->pitch) + size_t(texels.x) * 4;
    s.pitch = image->pitch;
    s.w = texels.w;
    s.h = texels.h;
    s.du = int32_t(std::lround(w.su * w.dadx * 65536.0));
    s.dv = int32_t(std::lround(w.sv * w.dbdx * 65536.0));
    if (mode == BlendMode::kCopy) return Rows<kNoTint, kCopy>(w, s, tint);
    const int kind = tint == 0xFFFFFFFFu ? kNoTint : (tint & 0xFFFFFFu) == 0xFFFFFFu ? kAlphaTint : kFullTint;
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    if (mode == BlendMode::kBlend && SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(image), &own) == 0 && own == SDL_BLENDMODE_NONE) {
        // An opaque image, not faded: what it covers is its own texels (tinted); faded, every
        // texel is as see-through as the tint.
        if (kind == kNoTint) return Rows<kNoTint, kCopy>(w, s, tint);
        if ((tint >> 24) == 255) return Rows<kFullTint, kCopy>(w, s, tint);
        if (kind == kAlphaTint) return Rows<kFadedOpaque, kBlend>(w, s, tint);
    }
    switch ((mode == BlendMode::kAdd ? 3 : 0) + kind) {
        case kNoTint: return Rows<kNoTint, kBlend>(w, s, tint);
        case kAlphaTint: return Rows<kAlphaTint, kBlend>(w, s, tint);
        case kFullTint: return Rows<kFullTint, kBlend>(w, s, tint);
        case 3 + kNoTint: return Rows<kNoTint, kAdd>(w, s, tint);
        case 3 + kAlphaTint: return Rows<kAlphaTint, kAdd>(w, s, tint);
        default: return Rows<kFullTint, kAdd>(w, s, tint);
    }
}

void BlendFill(SDL_Surface* target, const SDL_Rect& area, uint32_t argb) {
    if (!CanBlendInto(target)) return;
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, target->w), y1 = std::min(area.y + area.h, target->h);
    const uint32_t alpha = argb >> 24;
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    auto* const base = static_cast<uint8_t*>(target->pixels);
#if defined(__SSE2__)
    // Blend4::Over with the colour held still: its half of each sum is the same for every pixel.
    const short a = short(alpha), keep = short(256 - alpha);
    const short b = short(argb & 0xFF), g = short((argb >> 8) & 0xFF), r = short((argb >> 16) & 0xFF);
    const __m128i held = alpha == 255 ? _mm_setzero_si128()
                                      : _mm_set_epi16(short(256 * a), short(r * a), short(g * a), short(b * a), short(256 * a),
                                                      short(r * a), short(g * a), short(b * a));
    const __m128i keeps = _mm_set_epi16(short(keep - 1), keep, keep, keep, short(keep - 1), keep, keep, keep);
#endif
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(target->pitch)) + x0;
        const int count = x1 - x0;
        int i = 0;
#if defined(__SSE2__)
        if (alpha < 255) {
            const __m128i zero = _mm_setzero_si128();
            for (; i + 4 <= count; i += 4) {
                __m128i* to = reinterpret_cast<__m128i*>(row + i);
                const __m128i d = _mm_loadu_si128(to);
                const __m128i lo = _mm_srli_epi16(_mm_add_epi16(held, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keeps)), 8);
                const __m128i hi = _mm_srli_epi16(_mm_add_epi16(held, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keeps)), 8);
                _mm_storeu_si128(to, _mm_packus_epi16(lo, hi));
            }
        }
#endif
        for (; i < count; ++i) row[i] = Blend(argb, row[i]);
    }
}

}  // namespace engine
