#pragma once
// Draws text into RGBA surfaces (no window needed) and keeps the recent ones, so a label
// that doesn't change is drawn once: a request is redrawn only when its text or style does.
#include <SDL.h>

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

// SDL_PIXELFORMAT_RGBA32, straight (not premultiplied) alpha.
using TextSurface = std::shared_ptr<SDL_Surface>;

struct TextMetrics {
    int width = 0, height = 0;  // pixels, the text block without any box
    int lineCount = 0;
};

class TextRenderer {
public:
    // fonts must outlive the renderer. The cache holds at most cacheEntries surfaces and
    // about cacheBytes of pixels, dropping the least recently used first.
    explicit TextRenderer(FontLibrary& fonts, size_t cacheEntries = 256,
                          size_t cacheBytes = 64u << 20);

    // The process-wide renderer over the default font map, made on first use.
    static TextRenderer& Shared();

    // Null when there is nothing to draw or no font at all (said once in the log).
    TextSurface Render(std::string_view text, const TextStyle& style);
    // Size without drawing.
    TextMetrics Measure(std::string_view text, const TextStyle& style);
    TextLayout Layout(std::string_view text, const TextStyle& style);

    size_t RenderCount() const { return renders_; }  // surfaces drawn, cache misses
    size_t CacheSize() const { return entries_.size(); }
    void ClearCache();
    FontLibrary& Fonts() { return fonts_; }

private:
    struct Entry {
        std::string text;
        TextStyle style;
        TextSurface surface;
        size_t bytes = 0;
    };
    TextSurface Draw(std::string_view text, const TextStyle& style);
    void Evict();
    void Unindex(std::list<Entry>::iterator it);

    FontLibrary& fonts_;
    size_t maxEntries_;
    size_t maxBytes_;
    size_t bytes_ = 0;
    size_t renders_ = 0;
    bool toldNoFont_ = false;
    std::list<Entry> entries_;  // most recent first
    // By a hash of text and style, so a hit costs no allocation.
    std::unordered_multimap<size_t, std::list<Entry>::iterator> index_;
};

}  // namespace engine
