#pragma once
// Colour tags inside interface texts: <color=red>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// closed by </color> and nestable. Anything else that looks like a tag is plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct RichTextSpan {
    std::string text;  // UTF-8, tags removed
    Color color;
    bool operator==(const RichTextSpan&) const = default;
};

// Splits text into spans of one colour; text outside any tag gets baseColor. Neighbouring
// spans of the same colour are merged, empty spans dropped. An unclosed tag colours the rest.
std::vector<RichTextSpan> ParseRichText(std::string_view text, Color baseColor = Color::White());

// "red", "#RRGGBB" or "#RRGGBBAA" (case-insensitive, optional quotes); nothing if unknown.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine
