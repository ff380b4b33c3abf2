#pragma once
// How a piece of text is to be drawn. Sizes are pixels; a size is the em height.
#include <string>

#include "engine/base/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font = "Font/TaipeiSansTC";  // a resource of the font map
    int sizePx = 32;
    Color color = Color::White();
    int maxWidthPx = 0;     // wrap lines to this width; 0 = only at line breaks
    int boxWidthPx = 0;     // the surface's size; 0 = fit the text
    int boxHeightPx = 0;
    // Best fit: a text too big for its box is laid out at the largest size from this one up
    // that fits; 0 keeps sizePx. Whatever still overflows the box is cut with an ellipsis.
    int minSizePx = 0;
    TextAlign align = TextAlign::Left;    // lines within the box (or the widest line)
    TextVAlign vAlign = TextVAlign::Top;  // the text block within the box
    float lineSpacing = 1.f;  // times the font's own line height
    bool richText = true;     // honour <color> tags
    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
