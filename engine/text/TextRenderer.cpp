/*
 * Renders styled text into one RGBA surface per distinct request and hands repeats the same shared
 * surface. Render hashes the request, confirms a match by full comparison, and on a miss calls
 * Draw, which lays the text out, has SDL_ttf draw each piece and blends the pieces together.
 * entries_ holds the results in order of use, index_ holds iterators into that list and bytes_ is
 * the sum of the entries' sizes, so the three must change together. Nothing here takes a lock, so
 * calls on one renderer must not overlap.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

// Larger than any screen we draw for; a bigger request is cut to this.
constexpr int kMaxSurfaceSide = 8192;

// Equal requests must hash equally, but unequal ones may collide, because Render compares text and
// style in full. A style field left out here would only cost extra comparisons.
size_t HashOf(std::string_view text, const TextStyle& s) {
    size_t h = std::hash<std::string_view>{}(text);
    // Each step depends on the hash so far, so order counts: a 100x50 box and a 50x100 box
    // normally hash differently.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(s.font));
    for (int v : {s.sizePx, s.minSizePx, s.maxWidthPx, s.boxWidthPx, s.boxHeightPx, static_cast<int>(s.align),
                  static_cast<int>(s.vAlign), static_cast<int>(s.richText)})
        mix(std::hash<int>{}(v));
    for (float v : {s.color.r, s.color.g, s.color.b, s.color.a, s.lineSpacing})
        mix(std::hash<float>{}(v));
    return h;
}

// Straight-alpha "over" of an ARGB8888 glyph surface onto our RGBA32 surface.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < src->h; ++y) {
        // Rows and columns outside dst are skipped, so a piece may hang over any edge and dx or dy
        // may be negative.
        const int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        // Rows are found through pitch, which can be larger than the width times 4.
        const auto* sp = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         static_cast<ptrdiff_t>(y) * src->pitch);
        Uint8* dp = static_cast<Uint8*>(dst->pixels) + static_cast<ptrdiff_t>(ty) * dst->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            // The source is read as whole 32-bit words with alpha in the top byte, while the
            // target is written byte by byte as R, G, B, A, which holds on either endianness.
            const Uint32 p = sp[x];
            const unsigned sa = p >> 24;
            if (sa == 0) continue;
            const unsigned s[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            Uint8* d = dp + tx * 4;
            const unsigned da = d[3];
            // An empty target pixel has no colour worth mixing in, and an opaque source hides what
            // is below, so both cases are a plain copy.
            if (da == 0 || sa == 255) {
                d[0] = static_cast<Uint8>(s[0]);
                d[1] = static_cast<Uint8>(s[1]);
                d[2] = static_cast<Uint8>(s[2]);
                d[3] = static_cast<Uint8>(sa);
                continue;
            }
            // Half-covering white over opaque black: sa 128 and da 255 give under 32385 and total
            // 65025, so each channel becomes 128 and alpha 255. total can't be 0 here because sa
            // is at least 1.
            const unsigned under = da * (255 - sa);       // scaled by 255
            const unsigned total = sa * 255 + under;      // out alpha, scaled by 255
            for (int c = 0; c < 3; ++c) d[c] = static_cast<Uint8>((s[c] * sa * 255 + d[c] * under) / total);
            d[3] = static_cast<Uint8>((total + 127) / 255);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
}

// Rows the drawn piece has above its ascent line. SDL_ttf grows the surface for glyphs
// that reach past the font's ascent or descent and doesn't say which; the glyph boxes do.
int RowsAboveAscent(TTF_Font* font, const std::string& text, int surfaceHeight) {
    // With a 50 px surface, font height 40, ascent 30 and a tallest glyph of 36, extra is 10 and 6
    // of those rows are above; the other 4 are below.
    const int extra = surfaceHeight - TTF_FontHeight(font);
    if (extra <= 0) return 0;
    int top = 0;
    for (char32_t cp : DecodeUtf8(text)) {
        int maxy = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, &maxy,
                               nullptr) == 0)
            top = std::max(top, maxy);
    }
    return std::clamp(top - TTF_FontAscent(font), 0, extra);
}

}  // namespace

// At least one entry is allowed, since Evict keeps the newest one whatever the limits say.
TextRenderer::TextRenderer(FontLibrary& fonts, size_t cacheEntries, size_t cacheBytes)
    : fonts_(fonts), maxEntries_(std::max<size_t>(1, cacheEntries)), maxBytes_(cacheBytes) {}

TextRenderer& TextRenderer::Shared() {
    // Declared before the renderer so that it is destroyed after it; the renderer keeps a
    // reference to it.
    static FontLibrary fonts;
    static TextRenderer renderer = [] {
        fonts.LoadMap(FontLibrary::DefaultMapPath());
        return TextRenderer(fonts);
    }();
    return renderer;
}

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style) {
    return LayoutText(fonts_, text, style);
}

// Lays the text out on each call and neither reads nor fills the cache.
TextMetrics TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    const TextLayout layout = Layout(text, style);
    return {layout.width, layout.height, static_cast<int>(layout.lines.size())};
}

TextSurface TextRenderer::Render(std::string_view text, const TextStyle& style) {
    const size_t hash = HashOf(text, style);
    const auto [first, last] = index_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second->text == text && it->second->style == style) {
            // splice relinks the node without copying it, so the iterator stored in index_ stays
            // valid.
            entries_.splice(entries_.begin(), entries_, it->second);
            return entries_.front().surface;
        }
    }
    TextSurface surface = Draw(text, style);
    // Nothing drawn is remembered too, so an empty label costs nothing per frame.
    Entry entry;
    entry.text = std::string(text);
    entry.style = style;
    entry.surface = surface;
    entry.bytes = surface ? static_cast<size_t>(surface->pitch) * surface->h : 0;
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
    // Must follow push_front, so that begin() is the new entry.
    index_.emplace(hash, entries_.begin());
    Evict();
    return surface;
}

// Finds the index record by rehashing the entry's own text and style, then by iterator, as other
// entries may share the hash. The entry must still be in the list.
void TextRenderer::Unindex(std::list<Entry>::iterator entry) {
    const auto [first, last] = index_.equal_range(HashOf(entry->text, entry->style));
    for (auto it = first; it != last; ++it) {
        if (it->second == entry) {
            index_.erase(it);
            return;
        }
    }
}

void TextRenderer::Evict() {
    // The newest entry stays even when it alone is over maxBytes_. Evicting only drops the cache's
    // share; a caller holding the surface keeps it alive.
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        bytes_ -= entries_.back().bytes;
        Unindex(std::prev(entries_.end()));
        entries_.pop_back();
    }
}

void TextRenderer::ClearCache() {
    index_.clear();
    entries_.clear();
    bytes_ = 0;
}

TextSurface TextRenderer::Draw(std::string_view text, const TextStyle& style) {
    const TextLayout layout = Layout(text, style);
    if (layout.noFont) {
        if (!toldNoFont_)
            LogError("[TextRenderer] No font is available; text is not drawn");
        toldNoFont_ = true;
        return nullptr;
    }
    // Each axis is chosen on its own, so a box with only a width still takes its height from the
    // text.
    const int width = style.boxWidthPx > 0 ? style.boxWidthPx : layout.width;
    const int height = style.boxHeightPx > 0 ? style.boxHeightPx : layout.height;
    if (layout.lines.empty() || width <= 0 || height <= 0) return nullptr;
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        LogWarning("[TextRenderer] Text of " + std::to_string(width) + "x" + std::to_string(height) +
                   " px is cut to " + std::to_string(kMaxSurfaceSide) + " px");

    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, std::min(width, kMaxSurfaceSide),
                                                      std::min(height, kMaxSurfaceSide), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (!raw) {
        LogError(std::string("[TextRenderer] Cannot make a text surface: ") + SDL_GetError());
        return nullptr;
    }
    // From here the shared pointer owns the surface and raw is just a shorthand for it.
    TextSurface surface(raw, SDL_FreeSurface);
    ++renders_;

    // In a 100 px box a 40 px block starts at 30 for Middle and 60 for Bottom.
    int top = 0;
    if (style.vAlign == TextVAlign::Middle) top = (height - layout.height) / 2;
    else if (style.vAlign == TextVAlign::Bottom) top = height - layout.height;

    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // With top 30, ascent 24 and advance 40, the third line's baseline is at 134.
        const int baseline = top + layout.ascent + static_cast<int>(i) * layout.lineAdvance;
        int left = 0;
        if (style.align == TextAlign::Center) left = (width - line.width) / 2;
        else if (style.align == TextAlign::Right) left = width - line.width;
        for (const TextPiece& piece : line.pieces) {
            // SDL_ttf draws alpha 0 as opaque; a clear piece simply isn't drawn.
            if (piece.color.A8() == 0 || piece.text.empty()) continue;
            // Opened at the size the layout settled on, which can be smaller than style.sizePx;
            // piece positions were measured at that size.
            TTF_Font* font = fonts_.Open(piece.face, layout.sizePx);
            if (!font) continue;
            // The script is a setting of the font, and one face can serve pieces in different
            // scripts, so it is set before each draw.
            TTF_SetFontScriptName(font, piece.script);
            const SDL_Color color{piece.color.R8(), piece.color.G8(), piece.color.B8(), piece.color.A8()};
            SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color);
            if (!drawn) continue;  // e.g. a piece of spaces only
            // BlendOver reads its source as ARGB8888 words, so another format has to be converted
            // first.
            if (drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(drawn);
                drawn = converted;
                if (!drawn) continue;
            }
            const int x = left + piece.x - piece.inkLeft;
            // The surface's top row is the font's ascent plus the extra rows above the baseline:
            // baseline 54, ascent 30 and 6 extra rows give y 18.
            const int y = baseline - TTF_FontAscent(font) - RowsAboveAscent(font, piece.text, drawn->h);
            BlendOver(drawn, raw, x, y);
            SDL_FreeSurface(drawn);
        }
    }
    return surface;
}

}  // namespace engine
