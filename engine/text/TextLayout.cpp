/*
 * Lays out a UTF-8 string as lines of coloured pieces, each with one font face and one script,
 * sized and positioned in pixels. LayoutText picks the font chain, decodes the text into a
 * Layouter, and lets Itemize assign scripts and faces once. It then wraps and measures the text at
 * the full size, searches smaller sizes if the box is too small and a minimum size allows it, and
 * as a last resort drops lines and adds an ellipsis. Layouter caches widths for its current size
 * and text, so SetSize must come before measuring, and a change of either clears the cache.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreak.h"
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
    // Once the set holds 257 subjects it counts everything as seen, which bounds both the memory
    // and the log.
    if (seen.size() > 256 || seen.contains(subject)) return false;
    seen.insert(subject);
    return true;
}

// The start of a text for a log line, cut at a character boundary.
std::string Excerpt(std::string_view text) {
    constexpr size_t kMax = 60;
    if (text.size() <= kMax) return std::string(text);
    // Bytes of the form 10xxxxxx continue a character. If a three-byte letter starts at byte 59,
    // the cut moves back from 60 to 59 and leaves the letter out whole.
    size_t end = kMax;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

// The advance is how far the pen moves; inkLeft is how far the first glyph reaches to the left of
// the pen.
struct Measured {
    int advance = 0;
    int inkLeft = 0;
};

struct LineRange {
    size_t a = 0, b = 0;  // [a, b) of the layouter's code points, trailing spaces left out
};

// Holds the text as four parallel arrays, where index i describes one code point. The caller fills
// cps and colors, calls Itemize to fill scripts and faces, and then SetSize before asking for
// widths, pieces or lines. Line ranges are indices into these arrays.
class Layouter {
public:
    explicit Layouter(FontLibrary& fonts) : fonts_(fonts) {}

    std::u32string cps;
    std::vector<Color> colors;
    std::vector<Script> scripts;
    std::vector<int> faces;

    void Itemize(const std::vector<int>& chain);
    // Widths and pieces are of this size from now on.
    void SetSize(int sizePx) {
        // Scripts and faces hold for any size, so only the cached widths have to go.
        sizePx_ = sizePx;
        widths_.clear();
    }
    std::vector<TextPiece> Pieces(size_t a, size_t b);
    int Width(size_t a, size_t b);
    // The lines of the text wrapped at maxWidth pixels (0: only at line feeds).
    std::vector<LineRange> Wrap(int maxWidth);
    // Cuts the text after the line (everything after it goes) and ends the line with an
    // ellipsis, dropping clusters until both fit within maxWidth (0: no limit).
    void Ellipsize(LineRange& line, int maxWidth);
    size_t TrimEnd(size_t a, size_t b) const {
        while (b > a && IsSpace(cps[b - 1])) --b;
        return b;
    }

private:
    Measured Measure(int face, const char* script, const std::string& text, char32_t first);
    int FirstCovering(const std::vector<int>& chain, size_t a, size_t b);

    FontLibrary& fonts_;
    std::vector<int> chain_;
    int sizePx_ = 0;
    std::unordered_map<uint64_t, int> widths_;
};

// Returns the first face in the chain with glyphs for the whole of [a, b), or -1 when no single
// face has them.
int Layouter::FirstCovering(const std::vector<int>& chain, size_t a, size_t b) {
    for (int face : chain) {
        bool all = true;
        for (size_t i = a; i < b && all; ++i) all = fonts_.Provides(face, cps[i]);
        if (all) return face;
    }
    return -1;
}

// The chain must not be empty, because its first face is the starting value and the last resort
// for the code points.
void Layouter::Itemize(const std::vector<int>& chain) {
    chain_ = chain;
    const size_t n = cps.size();
    scripts.assign(n, Script::Common);
    faces.assign(n, chain.front());

    // Spaces, digits and marks join the script around them, so "100 บาท" shapes as Thai.
    Script last = Script::Common;
    // A common character takes the script of the text before it. At the very start there is none
    // yet, so in "100 บาท" the digits and the space stay Common in this pass and become Thai in
    // the fill below.
    for (size_t i = 0; i < n; ++i) {
        Script s = ScriptOf(cps[i]);
        if (s == Script::Inherited) s = i > 0 ? scripts[i - 1] : Script::Common;
        if (s == Script::Common) s = last;
        else last = s;
        scripts[i] = s;
    }
    // Text made up of common characters alone has no script to borrow and stays Common.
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
        // No single face has the whole run, so it is split into clusters: a code point and the
        // combining marks after it.
        for (size_t i = a; i < b;) {
            size_t j = i + 1;
            while (j < b && IsCombining(cps[j])) ++j;
            // Spaces and digits stay with the face before them when it has them.
            int face = -1;
            // This asks ScriptOf again because scripts[i] already holds the borrowed script and no
            // longer tells a space or digit from a letter.
            if (i > a && ScriptOf(cps[i]) == Script::Common && fonts_.Provides(faces[i - 1], cps[i]))
                face = faces[i - 1];
            if (face < 0) face = FirstCovering(chain, i, j);
            // No face has the base together with its marks, so a face with just the base is
            // accepted. If even that fails, the first face is used and the code point is logged
            // once.
            if (face < 0) face = FirstCovering(chain, i, i + 1);
            if (face < 0) {
                face = chain.front();
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cps[i]));
                if (FirstTime(missing, hex))
                    LogWarning(std::string("[TextLayout] No font has a glyph for ") + hex);
            }
            // The marks get the face of their base, so Pieces does not part them over a change of
            // face.
            std::fill(faces.begin() + i, faces.begin() + j, face);
            i = j;
        }
        a = b;
    }
}

// Gives zero sizes when the font cannot be opened or the text cannot be measured, so a broken face
// takes no room instead of stopping the layout.
Measured Layouter::Measure(int face, const char* script, const std::string& text, char32_t first) {
    TTF_Font* font = fonts_.Open(face, sizePx_);
    if (!font || text.empty()) return {};
    // The font is shared through the library's cache and may still carry the script of an earlier
    // piece, so the script is set before each measurement.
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
    // A measured width of 50 with a first glyph starting at -3 gives inkLeft 3 and an advance of
    // 47.
    const int inkLeft = std::max(0, -minx);
    return {std::max(0, w - inkLeft), inkLeft};
}

// Cuts [a, b) wherever the face, the colour or the script tag changes and sets the pieces side by
// side from x = 0. Tags are compared rather than script values, so scripts that share a tag stay
// in one piece.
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
    // The start goes into the high 32 bits and the end into the low ones, so (3, 7) becomes
    // 0x0000000300000007. Keys stay distinct while indices fit in 32 bits.
    const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0;
    for (const auto& piece : Pieces(a, b)) w += piece.width;
    widths_[key] = w;
    return w;
}

// Handles one paragraph after another and returns at least one line, even for empty text;
// Attempt::Height and the cutting in LayoutText rely on that.
std::vector<LineRange> Layouter::Wrap(int maxWidth) {
    std::vector<LineRange> lines;
    const size_t n = cps.size();
    size_t paraStart = 0;
    // The end itself counts as a start, so "a\n" gives two lines, [0, 1) and the empty [2, 2).
    while (paraStart <= n) {
        size_t paraEnd = paraStart;
        while (paraEnd < n && cps[paraEnd] != U'\n') ++paraEnd;

        if (maxWidth <= 0 || paraStart == paraEnd) {
            lines.push_back({paraStart, TrimEnd(paraStart, paraEnd)});
        } else {
            std::vector<size_t> breaks = LineBreakOpportunities(
                std::u32string_view(cps).substr(paraStart, paraEnd - paraStart));
            // The breaks come relative to the paragraph, while widths and lines use indices into
            // the whole text.
            for (size_t& at : breaks) at += paraStart;
            // The paragraph end closes the list, so there is a break after pos for as long as text
            // remains.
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
                    // Spaces at a line's end need no room, but they count once more text follows.
                    // With a limit of 100, a segment of 40 (30 without its space) and one of 60
                    // fit: 30 is tested first, then 40 + 60.
                    if (running + Width(segStart, TrimEnd(segStart, end)) > maxWidth) break;
                    chosen = k;
                    running += Width(segStart, end);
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
                        if (Width(pos, c) > maxWidth) break;
                        end = c;
                    }
                } else {
                    while (chosen > next && Width(pos, TrimEnd(pos, breaks[chosen])) > maxWidth) --chosen;
                    // Pieces measured together can differ from the sum of their parts, hence the
                    // steps back. They end at breaks[next] at the latest, which was already
                    // measured as the first segment and fits.
                    end = breaks[chosen];
                }
                lines.push_back({pos, TrimEnd(pos, end)});
                // The next line starts at the untrimmed end, so the spaces at the break belong to
                // neither line.
                pos = end;
            } while (pos < paraEnd);
        }
        paraStart = paraEnd + 1;
    }
    return lines;
}

// The arrays are cut short here, so this may be used just for the last line that is kept; the
// ranges of earlier lines stay valid. With no room for text, the ellipsis stands alone, even if it
// is wider than the limit.
void Layouter::Ellipsize(LineRange& line, int maxWidth) {
    constexpr char32_t kEllipsis = 0x2026;
    const size_t a = line.a;
    size_t b = line.b;
    // The ellipsis takes the colour, script and face of the letter before it.
    const Color color = b > a ? colors[b - 1] : (colors.empty() ? Color::White() : colors.front());
    const Script script = b > a ? scripts[b - 1] : Script::Common;
    int face = b > a ? faces[b - 1] : (chain_.empty() ? -1 : chain_.front());
    if (!fonts_.Provides(face, kEllipsis)) {
        for (int f : chain_)
            if (fonts_.Provides(f, kEllipsis)) {
                face = f;
                break;
            }
    }
    // Changes the four arrays together to keep them equally long. The cached widths go too, since
    // the same indices now stand for different text.
    auto cutAt = [&](size_t end) {
        cps.resize(end);
        colors.resize(end);
        scripts.resize(end);
        faces.resize(end);
        cps.push_back(kEllipsis);
        colors.push_back(color);
        scripts.push_back(script);
        faces.push_back(face);
        widths_.clear();
    };
    // This first cut puts the ellipsis at index b so that its width can be measured; the second
    // one places it after the text that remains.
    cutAt(b);
    const int ellipsisWidth = Width(b, b + 1);
    if (maxWidth > 0) {
        // Whole clusters come off the end until the rest and the ellipsis fit.
        while (b > a && Width(a, TrimEnd(a, b)) + ellipsisWidth > maxWidth) {
            --b;
            while (b > a && IsCombining(cps[b])) --b;
        }
    }
    // Trimmed so that the ellipsis follows a letter rather than a space.
    b = TrimEnd(a, b);
    cutAt(b);
    line.b = b + 1;
}

struct Attempt {
    std::vector<LineRange> lines;
    int width = 0;
    int ascent = 0, descent = 0, lineAdvance = 1;
    int Height() const { return ascent - descent + static_cast<int>(lines.size() - 1) * lineAdvance; }
};

}  // namespace

// The layout comes back without lines when the chain is empty, which also sets noFont, or when no
// drawable character remains after decoding.
TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
    static std::set<std::string> unknownFonts;
    static std::set<std::string> cutTexts;
    TextLayout layout;
    const int fullSize = std::clamp(style.sizePx, 1, kMaxTextSizePx);
    layout.sizePx = fullSize;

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

    Layouter lay(fonts);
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
    // Done once for all sizes, because Provides answers from the probe font whatever the text size
    // is.
    lay.Itemize(chain);

    // A NaN would pass through clamp unchanged, so non-finite spacing is replaced by 1 first.
    const float spacing = std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.f, 10.f) : 1.f;
    // Negative limits become 0, which stands for no limit here and in the box sizes below.
    const int maxWidth = std::max(0, style.maxWidthPx);
    const int boxWidth = std::max(0, style.boxWidthPx);
    const int boxHeight = std::max(0, style.boxHeightPx);

    // The text wrapped at one size, with one set of line metrics from every face it uses.
    auto attempt = [&](int sizePx) {
        lay.SetSize(sizePx);
        Attempt at;
        int lineSkip = 0;
        // The set asks for each face once. The metrics are read straight after Open, because
        // opening the next font may close this one.
        for (int face : std::set<int>(lay.faces.begin(), lay.faces.end())) {
            if (TTF_Font* font = fonts.Open(face, sizePx)) {
                at.ascent = std::max(at.ascent, TTF_FontAscent(font));
                at.descent = std::min(at.descent, TTF_FontDescent(font));
                lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
            }
        }
        // A line skip of 24 with spacing 1.2 gives 29. The minimum of 1 also keeps the division by
        // lineAdvance below from dividing by zero.
        at.lineAdvance = std::max(1, static_cast<int>(std::lround(lineSkip * spacing)));
        at.lines = lay.Wrap(maxWidth);
        for (const LineRange& line : at.lines) at.width = std::max(at.width, lay.Width(line.a, line.b));
        return at;
    };
    auto fits = [&](const Attempt& at) {
        return (boxWidth == 0 || at.width <= boxWidth) && (boxHeight == 0 || at.Height() <= boxHeight);
    };

    int size = fullSize;
    Attempt best = attempt(size);
    // Best fit: the largest size from the minimum up at which the whole text fits its box.
    const int minSize = std::clamp(style.minSizePx, 0, fullSize);
    if (!fits(best) && minSize > 0 && minSize < fullSize) {
        // A binary search, which takes it that text fitting at one size also fits at smaller ones.
        // With minimum 10, full size 20 and 15 the largest that fits, it tries 14, 17, 15 and 16
        // and settles on 15.
        int lo = minSize, hi = fullSize - 1, found = 0;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(attempt(mid))) {
                found = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = found > 0 ? found : minSize;
        // The search leaves the layouter at the last size it tried, 16 in that example, so the
        // chosen size is set and wrapped again.
        best = attempt(size);
    }

    if (!fits(best)) {
        // Still too big: keep the lines the box has room for and end the last with "…".
        const int fontHeight = best.ascent - best.descent;
        size_t keep = best.lines.size();
        if (boxHeight > 0)
            keep = std::clamp<size_t>(boxHeight >= fontHeight ? 1 + (boxHeight - fontHeight) / best.lineAdvance : 1,
                                      1, best.lines.size());
        const bool dropped = keep < best.lines.size();
        best.lines.resize(keep);
        LineRange& last = best.lines.back();
        // Dropped lines call for an ellipsis even if the last line left is short; otherwise just a
        // line too wide for the box gets one.
        if (dropped || (boxWidth > 0 && lay.Width(last.a, last.b) > boxWidth)) lay.Ellipsize(last, boxWidth);
        best.width = 0;
        for (const LineRange& line : best.lines) best.width = std::max(best.width, lay.Width(line.a, line.b));
        layout.truncated = true;
        // The box size is part of the subject, so the same text cut in another box is logged
        // again.
        if (FirstTime(cutTexts, std::string(text) + "|" + std::to_string(boxWidth) + "x" + std::to_string(boxHeight)))
            LogWarning("[TextLayout] \"" + Excerpt(text) +
                       "\" does not fit its " + std::to_string(boxWidth) + "x" + std::to_string(boxHeight) +
                       " px box at " + std::to_string(size) + " px; cut with an ellipsis");
    }

    layout.sizePx = size;
    layout.ascent = best.ascent;
    layout.lineAdvance = best.lineAdvance;
    for (const LineRange& range : best.lines) {
        TextLine line;
        // The layouter still has the size of the final attempt, so these pieces match the lines
        // chosen above, including an ellipsis if one was added.
        line.pieces = lay.Pieces(range.a, range.b);
        for (const auto& piece : line.pieces) line.width += piece.width;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.height = best.Height();
    return layout;
}

}  // namespace engine
