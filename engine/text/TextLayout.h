#pragma once
// Text laid out in lines of shaped pieces: one face, one colour, one script each, all
// pieces of a line on one baseline. Only measures; drawing is TextRenderer's.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/TextStyle.h"

namespace engine {

class FontLibrary;

struct TextPiece {
    std::string text;            // UTF-8
    int face = -1;               // FontLibrary face id
    const char* script = "Zyyy"; // ISO 15924 tag it is shaped with
    Color color;
    int x = 0;                   // pen position from the line's left edge, pixels
    int width = 0;               // advance, pixels
    int inkLeft = 0;             // how far its first glyph reaches left of the pen, pixels
};

struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0;
    std::string Text() const;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;        // widest line
    int height = 0;       // first line's top to last line's bottom
    int ascent = 0;       // first baseline below the top
    int lineAdvance = 0;  // baseline to baseline
    int sizePx = 0;       // the size laid out at, smaller than asked when it was fitted
    bool truncated = false;  // lines or letters were cut to fit the box, with an ellipsis
    bool noFont = false;  // nothing in the chain could be used
};

// Pixel sizes are clamped to this so a bad value can't ask FreeType for a giant font.
constexpr int kMaxTextSizePx = 512;

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style);

}  // namespace engine
