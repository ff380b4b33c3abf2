/*
 * Splits a string with colour tags into spans of one colour. ParseRichText walks from one '<' to
 * the next, keeps the open colours on a stack, and hands the plain text before a recognised tag to
 * Append, which merges neighbours of equal colour. ParseColorValue reads the value of an opening
 * tag; when it finds no colour, the tag stays in the text as written.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// The colour is packed as 0xRRGGBB, without alpha.
struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The usual names writers reach for in rich text.
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000},   {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000},
    {"blue", 0x0000FF},    {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},   {"aqua", 0x00FFFF},
    {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF}, {"grey", 0x808080},  {"gray", 0x808080},
    {"silver", 0xC0C0C0},  {"orange", 0xFFA500}, {"purple", 0x800080}, {"brown", 0xA52A2A},
    {"lime", 0x00FF00},    {"navy", 0x000080},   {"teal", 0x008080},   {"olive", 0x808000},
    {"maroon", 0x800000},  {"pink", 0xFFC0CB},   {"gold", 0xFFD700},
};

// The cast matters because tolower is undefined for negative values, which UTF-8 bytes can be in a
// signed char. The length stays the same, so offsets in the result also fit the original.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Color FromBytes(unsigned r, unsigned g, unsigned b, unsigned a) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

void Append(std::vector<RichTextSpan>& spans, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!spans.empty() && spans.back().color == color) spans.back().text.append(text);
    else spans.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 255 when six digits are given. "#FF800040" gives 255, 128, 0, 64.
        unsigned bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<unsigned>(hi * 16 + lo);
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    const std::string name = Lower(value);
    for (const auto& named : kNamedColors) {
        if (named.name == name)
            return FromBytes(named.rgb >> 16, (named.rgb >> 8) & 0xFF, named.rgb & 0xFF, 255);
    }
    return std::nullopt;
}

std::vector<RichTextSpan> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<RichTextSpan> spans;
    // The bottom entry is baseColor and is not popped, so back() is valid throughout.
    std::vector<Color> stack{baseColor};
    size_t plainStart = 0;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const size_t close = text.find('>', pos + 1);
        // Without a '>' ahead, no later '<' can form a tag either.
        if (close == std::string_view::npos) break;
        // A '<' inside the candidate means this one was just a less-than sign.
        const size_t innerLt = text.find('<', pos + 1);
        // In "a < b <color=red>" the first '<' is passed over and the search goes on from the
        // second.
        if (innerLt != std::string_view::npos && innerLt < close) {
            pos = innerLt;
            continue;
        }
        const std::string_view body = text.substr(pos + 1, close - pos - 1);
        const std::string lower = Lower(body);
        bool isTag = false;
        if (lower == "/color") {
            // A stray closing tag with nothing open is shown as written.
            if (stack.size() > 1) {
                Append(spans, text.substr(plainStart, pos - plainStart), stack.back());
                stack.pop_back();
                isTag = true;
            }
        } else if (lower.starts_with("color=")) {
            if (const auto color = ParseColorValue(body.substr(6))) {
                Append(spans, text.substr(plainStart, pos - plainStart), stack.back());
                stack.push_back(*color);
                isTag = true;
            }
        }
        // The search moves past the '>' either way, but plainStart moves only after a real tag. An
        // unrecognised one therefore remains part of the next plain stretch.
        pos = close + 1;
        if (isTag) plainStart = pos;
    }
    Append(spans, text.substr(plainStart), stack.back());
    return spans;
}

}  // namespace engine
