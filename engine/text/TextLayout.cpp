#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/Unicode.h"

namespace engine {

std::string TextLine::Text() const {
    std::string out;
    for (const auto& piece : pieces) out += piece.text;
    return out;
}

namespace {

// Warnings that could repeat every frame are written once per distinct subject.
bool FirstTime(std::set<std::string>& seen, const std::string& subject) {
    if (seen.size() > 256 || seen.contains(subject)) return false;
    seen.insert(subject);
    return true;
}

struct Measured {
    int advance = 0;
    int inkLeft = 0;
};

class Layouter {
public:
    Layouter(FontLibrary& fonts, int sizePx) : fonts_(fonts), sizePx_(sizePx) {}

    std::u32string cps;
    std::vector<Color> colors;
    std::vector<Script> scripts;
    std::vector<int> faces;

    void Itemize(const std::vector<int>& chain);
    std::vector<TextPiece> Pieces(size_t a, size_t b);
    int Width(size_t a, size_t b);
    size_t TrimEnd(size_t a, size_t b) const {
        while (b > a && IsSpace(cps[b - 1])) --b;
        return b;
    }

private:
    Measured Measure(int face, const char* script, const std::string& text, char32_t first);
    int FirstCovering(const std::vector<int>& chain, size_t a, size_t b);

    FontLibrary& fonts_;
    int sizePx_;
    std::unordered_map<uint64_t, int> widths_;
};

int Layouter::FirstCovering(const std::vector<int>& chain, size_t a, size_t b) {
    for (int face : chain) {
        bool all = true;
        for (size_t i = a; i < b && all; ++i) all = fonts_.Provides(face, cps[i]);
        if (all) return face;
    }
    return -1;
}

void Layouter::Itemize(const std::vector<int>& chain) {
    const size_t n = cps.size();
    scripts.assign(n, Script::Common);
    faces.assign(n, chain.front());

    // Spaces, digits and marks join the script around them, so "100 บาท" shapes as Thai.
    Script last = Script::Common;
    for (size_t i = 0; i < n; ++i) {
        Script s = ScriptOf(cps[i]);
        if (s == Script::Inherited) s = i > 0 ? scripts[i - 1] : Script::Common;
        if (s == Script::Common) s = last;
        else last = s;
        scripts[i] = s;
    }
    const auto firstStrong = std::find_if(scripts.begin(), scripts.end(),
                                          [](Script s) { return s != Script::Common; });
    if (firstStrong != scripts.end())
        std::fill(scripts.begin(), firstStrong, *firstStrong);

    // One face per script run when a face has all of it, so a word or a sentence never
    // mixes two designs; otherwise per cluster, first face in the chain that has it.
    static std::set<std::string> missing;
    size_t a = 0;
    while (a < n) {
        size_t b = a + 1;
        if (cps[a] == U'\n') {
            ++a;  // line breaks are never drawn; any face will do
            continue;
        }
        while (b < n && scripts[b] == scripts[a] && cps[b] != U'\n') ++b;
        if (const int face = FirstCovering(chain, a, b); face >= 0) {
            std::fill(faces.begin() + a, faces.begin() + b, face);
            a = b;
            continue;
        }
        for (size_t i = a; i < b;) {
            size_t j = i + 1;
            while (j < b && IsCombining(cps[j])) ++j;
            // Spaces and digits stay with the face before them when it has them.
            int face = -1;
            if (i > a && ScriptOf(cps[i]) == Script::Common && fonts_.Provides(faces[i - 1], cps[i]))
                face = faces[i - 1];
            if (face < 0) face = FirstCovering(chain, i, j);
            if (face < 0) face = FirstCovering(chain, i, i + 1);
            if (face < 0) {
                face = chain.front();
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cps[i]));
                if (FirstTime(missing, hex))
                    LogWarning(std::string("[TextLayout] No font has a glyph for ") + hex);
            }
            std::fill(faces.begin() + i, faces.begin() + j, face);
            i = j;
        }
        a = b;
    }
}

Measured Layouter::Measure(int face, const char* script, const std::string& text, char32_t first) {
    TTF_Font* font = fonts_.Open(face, sizePx_);
    if (!font || text.empty()) return {};
    if (TTF_SetFontScriptName(font, script) != 0) {
        static bool told = false;
        if (!told) LogWarning("[TextLayout] The text library was built without shaping; Thai "
                              "and joined scripts may draw wrongly");
        told = true;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
    // The drawn surface starts left of the pen when the first glyph overhangs it.
    int minx = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(first), &minx, nullptr, nullptr, nullptr,
                           nullptr) != 0)
        minx = 0;
    const int inkLeft = std::max(0, -minx);
    return {std::max(0, w - inkLeft), inkLeft};
}

std::vector<TextPiece> Layouter::Pieces(size_t a, size_t b) {
    std::vector<TextPiece> pieces;
    int x = 0;
    size_t i = a;
    while (i < b) {
        size_t j = i + 1;
        const char* tag = ScriptTag(scripts[i]);
        while (j < b && faces[j] == faces[i] && colors[j] == colors[i] &&
               std::string_view(ScriptTag(scripts[j])) == tag)
            ++j;
        TextPiece piece;
        piece.text = EncodeUtf8(std::u32string_view(cps).substr(i, j - i));
        piece.face = faces[i];
        piece.script = tag;
        piece.color = colors[i];
        const Measured m = Measure(piece.face, tag, piece.text, cps[i]);
        piece.x = x;
        piece.width = m.advance;
        piece.inkLeft = m.inkLeft;
        x += m.advance;
        pieces.push_back(std::move(piece));
        i = j;
    }
    return pieces;
}

int Layouter::Width(size_t a, size_t b) {
    if (b <= a) return 0;
    const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0;
    for (const auto& piece : Pieces(a, b)) w += piece.width;
    widths_[key] = w;
    return w;
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
    static std::set<std::string> unknownFonts;
    TextLayout layout;
    layout.sizePx = std::clamp(style.sizePx, 1, kMaxTextSizePx);

    std::string resource = style.font;
    if (!fonts.HasResource(resource) && !fonts.DefaultResource().empty()) {
        if (FirstTime(unknownFonts, resource))
            LogWarning("[TextLayout] Unknown font '" + resource + "'; using '" +
                       fonts.DefaultResource() + "'");
        resource = fonts.DefaultResource();
    }
    const std::vector<int>& chain = fonts.Chain(resource);
    if (chain.empty()) {
        layout.noFont = true;
        return layout;
    }

    Layouter lay(fonts, layout.sizePx);
    const auto spans = style.richText ? ParseRichText(text, style.color)
                                      : std::vector<RichTextSpan>{{std::string(text), style.color}};
    for (const auto& span : spans) {
        for (char32_t cp : DecodeUtf8(span.text)) {
            if (cp == U'\t') cp = U' ';
            // Other control characters have no business on screen.
            if ((cp < 0x20 && cp != U'\n') || cp == 0x7F) continue;
            lay.cps.push_back(cp);
            lay.colors.push_back(span.color);
        }
    }
    if (lay.cps.empty()) return layout;
    lay.Itemize(chain);

    // One set of line metrics for the whole block, from every face it uses.
    std::set<int> used(lay.faces.begin(), lay.faces.end());
    int ascent = 0, descent = 0, lineSkip = 0;
    for (int face : used) {
        if (TTF_Font* font = fonts.Open(face, layout.sizePx)) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::min(descent, TTF_FontDescent(font));
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
        }
    }
    const float spacing = std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.f, 10.f) : 1.f;
    layout.ascent = ascent;
    layout.lineAdvance = std::max(1, static_cast<int>(std::lround(lineSkip * spacing)));

    const std::u32string& cps = lay.cps;
    const size_t n = cps.size();
    auto emit = [&](size_t a, size_t b) {
        TextLine line;
        line.pieces = lay.Pieces(a, b);
        for (const auto& piece : line.pieces) line.width += piece.width;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    };

    const int maxWidth = std::max(0, style.maxWidthPx);
    size_t paraStart = 0;
    while (paraStart <= n) {
        size_t paraEnd = paraStart;
        while (paraEnd < n && cps[paraEnd] != U'\n') ++paraEnd;

        if (maxWidth == 0 || paraStart == paraEnd) {
            emit(paraStart, lay.TrimEnd(paraStart, paraEnd));
        } else {
            // Where a line may end: after spaces, between CJK or Thai characters.
            std::vector<size_t> breaks;
            for (size_t i = paraStart + 1; i < paraEnd; ++i) {
                if ((IsSpace(cps[i - 1]) && !IsSpace(cps[i])) || CanBreakBetween(cps[i - 1], cps[i]))
                    breaks.push_back(i);
            }
            breaks.push_back(paraEnd);

            size_t pos = paraStart;
            size_t next = 0;  // first break after pos
            do {
                while (next < breaks.size() && breaks[next] <= pos) ++next;
                // Greedy: estimate by adding segment widths, then check the line exactly.
                size_t chosen = breaks.size();
                int running = 0;
                size_t segStart = pos;
                for (size_t k = next; k < breaks.size(); ++k) {
                    const size_t end = breaks[k];
                    if (running + lay.Width(segStart, lay.TrimEnd(segStart, end)) > maxWidth) break;
                    chosen = k;
                    running += lay.Width(segStart, end);
                    segStart = end;
                }
                size_t end;
                if (chosen == breaks.size()) {
                    // One word wider than the line: cut it between clusters, at least one.
                    const size_t limit = breaks[next];
                    end = pos + 1;
                    while (end < limit && IsCombining(cps[end])) ++end;
                    for (size_t c = end + 1; c <= limit; ++c) {
                        if (c < limit && IsCombining(cps[c])) continue;
                        if (lay.Width(pos, c) > maxWidth) break;
                        end = c;
                    }
                } else {
                    while (chosen > next && lay.Width(pos, lay.TrimEnd(pos, breaks[chosen])) > maxWidth)
                        --chosen;
                    end = breaks[chosen];
                }
                emit(pos, lay.TrimEnd(pos, end));
                pos = end;
            } while (pos < paraEnd);
        }
        paraStart = paraEnd + 1;
    }

    const int fontHeight = ascent - descent;
    layout.height = fontHeight + static_cast<int>(layout.lines.size() - 1) * layout.lineAdvance;
    return layout;
}

}  // namespace engine
