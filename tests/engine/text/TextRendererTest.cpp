/*
 * Exercises the renderer from layout and measurement to finished pixels: caching, wrapping,
 * alignment, colour tags, odd input and fitting text into a box. Expectations come from comparing
 * the stages with each other, such as a surface's height with the measured height, or from
 * scanning the RGBA pixels for ink. Sizes that depend on the installed fonts are therefore given
 * as bounds rather than exact values. Most tests use the shared font library but build their own
 * renderer, so cached surfaces and render counts start fresh.
 */
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "TextFixture.h"
#include "engine/text/Unicode.h"

using namespace engine;
using texttest::Fonts;
using texttest::Ink;

TEST(TextRenderer, CacheHandsBackTheSameSurfaceUntilSomethingChanges) {
    // Room for two surfaces only, so the variations below push the first one out.
    TextRenderer text(Fonts(), 2);
    TextStyle style;
    const TextSurface first = text.Render("Score", style);
    ASSERT_NE(first, nullptr);
    // Equal pointers together with a render count of 1 show that the second call drew nothing.
    EXPECT_EQ(text.Render("Score", style).get(), first.get());
    EXPECT_EQ(text.RenderCount(), 1u);

    // Every field of the request is part of the key.
    std::vector<TextStyle> changed(6, style);
    changed[0].color = Color{1, 0, 0, 1};
    changed[1].sizePx = 20;
    changed[2].maxWidthPx = 40;
    changed[3].align = TextAlign::Right;
    changed[4].font = "Font/HanaMin";
    changed[5].boxWidthPx = 300;
    // Starts at the one render already made; the six variations take it from 2 to 7.
    size_t expected = 1;
    for (const TextStyle& s : changed) {
        // Comparing addresses is sound because the test still holds the first surface, so its
        // memory cannot be reused for a new one.
        EXPECT_NE(text.Render("Score", s).get(), first.get());
        EXPECT_EQ(text.RenderCount(), ++expected);
    }
    EXPECT_NE(text.Render("Score!", style).get(), first.get());
    // Eight different requests have been drawn by now, and the cache still holds its limit of two.
    EXPECT_EQ(text.CacheSize(), 2u);
    // The caller's surface outlives its eviction.
    EXPECT_GT(first->w, 0);
}

// The render count tells hits from misses. After A, B, A, C it is 3, and A must still be a hit.
// Evicting by insertion order would have dropped A instead of B and made the count 4 one step too
// early.
TEST(TextRenderer, CacheDropsTheLeastRecentlyUsed) {
    TextRenderer text(Fonts(), 2);
    TextStyle style;
    text.Render("A", style);
    text.Render("B", style);
    text.Render("A", style);  // A is now the most recent
    text.Render("C", style);  // evicts B
    EXPECT_EQ(text.RenderCount(), 3u);
    text.Render("A", style);
    EXPECT_EQ(text.RenderCount(), 3u);
    text.Render("B", style);
    EXPECT_EQ(text.RenderCount(), 4u);
}

namespace {

// The joiner is put back between lines to rebuild the input. The Thai sample contains a space but
// has an empty joiner, so its comparison holds only while no line break consumes that space; keep
// this in mind when changing the text, size or width.
struct WrapCase {
    const char* name;
    const char* font;
    const char* text;
    const char* joiner;  // what the line breaks took out
};

// Looks at the first code point only. Combining marks are refused on top of the given list, since
// they would be cut off from their base letter; an empty line passes.
bool StartsWithAny(const std::string& line, std::u32string_view forbidden) {
    const std::u32string cps = DecodeUtf8(line);
    return !cps.empty() && (forbidden.find(cps[0]) != std::u32string_view::npos || IsCombining(cps[0]));
}

}  // namespace

TEST(TextRenderer, WrapsToTheWidthAtSpacesOrBetweenCjkAndThaiCharacters) {
    const WrapCase cases[] = {
        {"latin", "Font/TaipeiSansTC", "The painting on the wall is missing a small piece of its frame", " "},
        {"japanese", "Font/HanaMin", "絵の中の猫が、窓の外をじっと見つめている。その先には何があるのだろう。", ""},
        {"thai", "Font/TaipeiSansTC", "ภาพวาดบนผนังหายไปหนึ่งชิ้นเล็กๆ ลองแตะที่กรอบรูปดูสิ", ""},
        {"one long word", "Font/TaipeiSansTC", "Supercalifragilisticexpialidocious", ""},
    };
    TextRenderer text(Fonts());
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.font = c.font;
        style.sizePx = 28;
        // Measured before a width is set, as the one-line height to compare the wrapped result
        // with.
        const TextMetrics wide = text.Measure(c.text, style);
        EXPECT_EQ(wide.lineCount, 1);

        style.maxWidthPx = 180;
        const TextLayout narrow = text.Layout(c.text, style);
        EXPECT_GT(narrow.lines.size(), 2u);
        std::string joined;
        for (const TextLine& line : narrow.lines) {
            EXPECT_LE(line.width, style.maxWidthPx) << line.Text();
            EXPECT_GT(line.width, 0);
            // No line opens with a mark, a closing stop or a Thai vowel that follows its consonant.
            EXPECT_FALSE(StartsWithAny(line.Text(), U"。、！）ะาำ")) << line.Text();
            // The first line gets no joiner. For the single long word the parts must join without
            // any added character, so a forced break may not insert a hyphen.
            joined += (joined.empty() ? "" : c.joiner) + line.Text();
        }
        EXPECT_EQ(joined, c.text);
        const TextMetrics m = text.Measure(c.text, style);
        // Measuring and laying out must agree on the lines, because callers may reserve space from
        // one and draw from the other.
        EXPECT_EQ(m.lineCount, static_cast<int>(narrow.lines.size()));
        EXPECT_GT(m.height, wide.height);

        const TextSurface surface = text.Render(c.text, style);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->h, m.height);
        EXPECT_LE(surface->w, style.maxWidthPx);
    }
}

// The doubled newline leaves an empty middle line, which must count and take up height: three
// lines have to be taller than twice one line.
TEST(TextRenderer, LineBreaksAndSpacingStackLines) {
    TextRenderer text(Fonts());
    TextStyle style;
    const TextMetrics one = text.Measure("Title", style);
    const TextMetrics three = text.Measure("Title\n\nBody", style);
    EXPECT_EQ(three.lineCount, 3);
    style.lineSpacing = 2.f;
    const TextMetrics spaced = text.Measure("Title\n\nBody", style);
    EXPECT_GT(three.height, one.height * 2);
    EXPECT_GT(spaced.height, three.height);
}

TEST(TextRenderer, AlignsLinesAndBlockWithinTheBox) {
    TextRenderer text(Fonts());
    struct AlignCase {
        TextAlign align;
        TextVAlign vAlign;
    };
    const AlignCase cases[] = {{TextAlign::Left, TextVAlign::Top},
                               {TextAlign::Center, TextVAlign::Middle},
                               {TextAlign::Right, TextVAlign::Bottom}};
    // One ink box per case, in the order left/top, centre/middle, right/bottom; the checks below
    // index them that way.
    std::vector<texttest::InkBox> boxes;
    for (const AlignCase& c : cases) {
        TextStyle style;
        style.boxWidthPx = 400;
        style.boxHeightPx = 200;
        style.align = c.align;
        style.vAlign = c.vAlign;
        const TextSurface surface = text.Render("Hi", style);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, 400);
        EXPECT_EQ(surface->h, 200);
        boxes.push_back(Ink(surface.get()));
    }
    EXPECT_LT(boxes[0].minX, 6);
    EXPECT_LT(boxes[0].minY, 30);
    EXPECT_NEAR((boxes[1].minX + boxes[1].maxX) / 2, 200, 4);
    // The vertical tolerance is wider than the horizontal one because "Hi" has no descenders, so
    // its ink need not be centred in the line even when the line is centred in the box.
    EXPECT_NEAR((boxes[1].minY + boxes[1].maxY) / 2, 100, 12);
    // The last column is 399, so the ink has to end within seven pixels of it. The bottom bound is
    // looser, leaving space for descenders below the baseline.
    EXPECT_GT(boxes[2].maxX, 392);
    EXPECT_GT(boxes[2].maxY, 170);
}

TEST(TextRenderer, ColourTagsColourTheirOwnGlyphs) {
    TextRenderer text(Fonts());
    TextStyle style;
    style.sizePx = 40;
    const TextSurface surface = text.Render("<color=#FF0000>IIII</color><color=#0000FFFF>IIII</color>", style);
    ASSERT_NE(surface, nullptr);
    int red = 0, blue = 0, wrongSide = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Uint8* p = row + x * 4;
            // Soft glyph edges are skipped so that the exact colour comparison sees only nearly
            // solid pixels.
            if (p[3] < 250) continue;
            const bool isRed = p[0] == 255 && p[1] == 0 && p[2] == 0;
            const bool isBlue = p[0] == 0 && p[1] == 0 && p[2] == 255;
            red += isRed;
            blue += isBlue;
            // Both runs have the same four letters, so the colours should meet in the middle, give
            // or take two pixels. On a surface 100 wide, red from column 53 on or blue up to
            // column 47 would count as misplaced.
            wrongSide += (isRed && x > surface->w / 2 + 2) || (isBlue && x < surface->w / 2 - 2);
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    EXPECT_EQ(wrongSide, 0);
}

TEST(TextRenderer, BadInputDrawsSomethingOrNothingButNeverCrashes) {
    TextRenderer text(Fonts());
    TextStyle style;
    EXPECT_EQ(text.Render("", style), nullptr);
    EXPECT_EQ(text.Render("   ", style), nullptr);
    // Holds two bytes that can never occur in UTF-8 and a three-byte sequence cut short; the
    // readable word between them must still be drawn.
    EXPECT_NE(text.Render("\xff\xfe broken \xe3\x81", style), nullptr);
    style.sizePx = 100000;
    const TextMetrics huge = text.Measure("W", style);
    EXPECT_GT(huge.width, 0);
    // The requested size is far beyond the limit, so the height is bounded by the limit rather
    // than by the request.
    EXPECT_LE(huge.height, kMaxTextSizePx * 3);
    style.sizePx = -5;
    EXPECT_NE(text.Render("tiny", style), nullptr);
    style.sizePx = 24;
    style.maxWidthPx = 1;
    EXPECT_EQ(text.Measure("abc", style).lineCount, 3);  // one cluster per line at least
}

// All sixteen sample lines in both fonts, written as a picture for a person to look at when
// GALLERY_TEXT_SAMPLE names a .bmp path.
TEST(TextRenderer, SampleSheet) {
    const char* lines[] = {
        "zh-TW 歡迎來到畫廊：請點擊畫框。", "zh-CN 欢迎来到画廊：请点击画框。",
        "en Welcome to the gallery!", "fr Bienvenue à la galerie : œuvre, déjà vu, ça",
        "de Willkommen in der Galerie: Größe, Übung", "ja ギャラリーへようこそ。絵に触れてみよう！",
        "ko 갤러리에 오신 것을 환영합니다", "ru Добро пожаловать в галерею, ёж",
        "pt-BR Bem-vindo à galeria: ação, coração", "it Benvenuti nella galleria: perché, città",
        "es ¡Bienvenido a la galería! ¿Años?", "vi Chào mừng đến với phòng tranh, Việt Nam",
        "id Selamat datang di galeri", "tr Galeriye hoş geldiniz: İğne, ışık, şöyle",
        "th ยินดีต้อนรับสู่แกลเลอรี่ กรุณาแตะที่ภาพ ปั้น ญี่ปุ่น", "uk Ласкаво просимо до галереї: ґанок, їжак, є",
    };
    std::string all;
    for (const char* line : lines) all += std::string(line) + "\n";
    // Each sample ended in a newline, so this markup becomes line seventeen. The colour tags nest,
    // while the unknown tag should show up as plain text.
    all += "<color=#C03030>Error</color> <color=#3060C0>Hint <color=#30A030>nested</color></color> <b>kept</b>";
    TextRenderer text(Fonts());
    TextStyle style;
    style.sizePx = 30;
    style.color = Color::Black();
    style.font = "Font/TaipeiSansTC";
    const TextSurface sans = text.Render(all, style);
    style.font = "Font/HanaMin";
    const TextSurface serif = text.Render(all, style);
    style.maxWidthPx = 320;
    // The maximum width wraps the text and the box width sets the surface's width, which gives
    // centring something to centre in.
    style.boxWidthPx = 320;
    style.align = TextAlign::Center;
    const TextSurface wrapped = text.Render(
        "絵の中の猫が、窓の外をじっと見つめている。\nภาพวาดบนผนังหายไปหนึ่งชิ้นเล็กๆ ลองแตะที่กรอบรูปดูสิ", style);
    ASSERT_NE(sans, nullptr);
    ASSERT_NE(serif, nullptr);
    ASSERT_NE(wrapped, nullptr);

    // The extra 80 is four gaps of 20: left edge, between the three blocks, and right edge.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sans->w + serif->w + wrapped->w + 80,
                                                        std::max(sans->h, serif->h) + 40, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 250, 246, 236, 255));
    SDL_Rect at{20, 20, 0, 0};
    SDL_BlitSurface(sans.get(), nullptr, sheet, &at);
    at.x = sans->w + 40;
    SDL_BlitSurface(serif.get(), nullptr, sheet, &at);
    at.x += serif->w + 20;
    // Copied from the current position and filled before the blit, since filling afterwards would
    // paint over the text.
    const SDL_Rect panel{at.x, at.y, wrapped->w, wrapped->h};
    SDL_FillRect(sheet, &panel, SDL_MapRGBA(sheet->format, 232, 226, 210, 255));
    SDL_BlitSurface(wrapped.get(), nullptr, sheet, &at);
    // Only the saving depends on the variable; without it the test still renders and composes
    // everything.
    if (const char* path = std::getenv("GALLERY_TEXT_SAMPLE")) {
        EXPECT_EQ(SDL_SaveBMP(sheet, path), 0) << SDL_GetError();
    }
    // The sheet is a raw SDL surface and must be freed by hand. Keep to EXPECT after its creation,
    // because a failed ASSERT would return before this line.
    SDL_FreeSurface(sheet);
}

namespace {

constexpr const char* kNarrative =
    "Drei kleine Tipper, und aus dem kleinen Schwimmer wurde etwas, das den Teich verlassen konnte.";

// Truncation has to be tested first-hand: a layout that was cut can be within the box and still
// have lost text. Exact equality with the box counts as fitting.
bool Fits(const TextLayout& layout, const TextStyle& style) {
    return !layout.truncated && layout.width <= style.boxWidthPx && layout.height <= style.boxHeightPx;
}

}  // namespace

// A box that is too small takes the largest size from its minimum up at which the whole text
// fits, wrapped at the box's width; one size larger would not fit.
TEST(TextRenderer, BestFitShrinksToTheLargestSizeThatFits) {
    struct Case {
        const char* name;
        const char* font;
        const char* text;
        int boxWidth, boxHeight;
        bool wrap;
    };
    const Case cases[] = {
        {"narrative of three lines in two", "Font/TaipeiSansTC", kNarrative, 700, 90, true},
        {"label too wide for one line", "Font/HanaMin", "Português (Brasil)", 220, 44, false},
        {"wrapped label too tall for two lines", "Font/HanaMin", "Bahasa Indonesia", 150, 40, true},
        {"thai", "Font/TaipeiSansTC", "แสงไฟที่ยังเปิดไว้ในห้องที่ว่างเปล่า", 260, 50, true},
    };
    TextRenderer text(Fonts());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.font = c.font;
        style.sizePx = 40;
        style.boxWidthPx = c.boxWidth;
        style.boxHeightPx = c.boxHeight;
        // A width of 0 turns wrapping off, so that case has to shrink until it fits on a single
        // line.
        style.maxWidthPx = c.wrap ? c.boxWidth : 0;
        // Runs before a minimum size is set, so the text is laid out at the full 40. A case that
        // already fitted would prove nothing about shrinking.
        ASSERT_FALSE(Fits(text.Layout(c.text, style), style)) << "the case must overflow at its full size";

        style.minSizePx = 12;
        const TextLayout fitted = text.Layout(c.text, style);
        EXPECT_TRUE(Fits(fitted, style)) << fitted.width << "x" << fitted.height << " at " << fitted.sizePx;
        EXPECT_LT(fitted.sizePx, 40);
        EXPECT_GE(fitted.sizePx, 12);
        // Nothing was dropped: the lines hold the whole text.
        std::string whole = c.text;
        // A line break swallows its space while other spaces stay, so spaces are removed from both
        // sides before comparing.
        std::string joined;
        for (const TextLine& line : fitted.lines) joined += line.Text();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        EXPECT_EQ(joined, whole);

        // Clearing the minimum stops this layout from shrinking in turn. If the fit chose 27, for
        // instance, 28 has to overflow, which shows that 27 was not merely small enough but the
        // largest.
        TextStyle larger = style;
        larger.sizePx = fitted.sizePx + 1;
        larger.minSizePx = 0;
        EXPECT_FALSE(Fits(text.Layout(c.text, larger), larger)) << "one size up fits as well";

        const TextSurface surface = text.Render(c.text, style);
        ASSERT_NE(surface, nullptr);
        // The surface takes the size of the box, not of the smaller text inside it.
        EXPECT_EQ(surface->w, c.boxWidth);
        EXPECT_EQ(surface->h, c.boxHeight);
    }
}

// What doesn't fit even at the smallest size keeps the lines its box has room for, the last
// one ending in an ellipsis, and says so once in the log.
TEST(TextRenderer, WhatStillDoesNotFitIsCutWithAnEllipsisAndOneLogLine) {
    struct Case {
        const char* name;
        const char* text;
        int boxWidth, boxHeight;
        bool wrap;
        int minSize;  // 0: no best fit
        size_t lines;
    };
    // The first two cases share their text but not their box, and each must log once, so
    // remembering the text alone would not be enough to suppress repeats.
    const Case cases[] = {
        {"lines beyond the box", kNarrative, 420, 110, true, 0, 2},
        {"lines beyond the box at the minimum", kNarrative, 300, 60, true, 30, 1},
        {"one line too wide", "Das Licht, das anblieb", 200, 60, false, 0, 1},
        {"a box narrower than the ellipsis", "Kaulquappe", 8, 60, true, 0, 1},
    };
    TextRenderer text(Fonts());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count from including earlier ones, though the
        // renderer is shared.
        texttest::LogCapture log;
        TextStyle style;
        style.sizePx = 36;
        style.minSizePx = c.minSize;
        style.boxWidthPx = c.boxWidth;
        style.boxHeightPx = c.boxHeight;
        style.maxWidthPx = c.wrap ? c.boxWidth : 0;
        const TextLayout layout = text.Layout(c.text, style);
        EXPECT_TRUE(layout.truncated);
        if (c.minSize > 0) {
            // Cutting comes only after shrinking is exhausted, so the size must have gone from 36
            // down to the minimum.
            EXPECT_EQ(layout.sizePx, c.minSize);
        }
        ASSERT_EQ(layout.lines.size(), c.lines);
        EXPECT_LE(layout.height, c.boxHeight);
        const std::string last = layout.lines.back().Text();
        ASSERT_TRUE(last.ends_with("\u2026")) << last;
        // Leaves out the 8-pixel box, where the ellipsis alone is wider than the box and has to be
        // allowed to stick out.
        if (c.boxWidth > 40) {
            EXPECT_LE(layout.width, c.boxWidth);
        }
        // What is kept is the start of the text, as written.
        std::string kept;
        for (const TextLine& line : layout.lines) {
            // Breaks in the wrapped narrative fall at spaces, which the lines no longer contain,
            // so one is put back before comparing with the original.
            if (!kept.empty()) kept += ' ';
            kept += line.Text();
        }
        // The ellipsis is one character but three bytes in UTF-8, and resize counts bytes.
        kept.resize(kept.size() - std::string("\u2026").size());
        EXPECT_TRUE(std::string(c.text).starts_with(kept)) << kept;
        text.Render(c.text, style);
        // The third request for the same text and box, after one layout and one render; the count
        // must still be 1.
        text.Layout(c.text, style);
        EXPECT_EQ(log.Count("cut with an ellipsis"), 1) << c.name;
    }

    // A text that fits is left alone and says nothing.
    texttest::LogCapture log;
    TextStyle style;
    style.boxWidthPx = 400;
    style.boxHeightPx = 60;
    style.maxWidthPx = 400;
    style.minSizePx = 12;
    const TextLayout fine = text.Layout("Die Wiege", style);
    EXPECT_FALSE(fine.truncated);
    // Having a minimum size must not shrink text that already fits.
    EXPECT_EQ(fine.sizePx, style.sizePx);
    EXPECT_EQ(fine.lines.size(), 1u);
    // Counts all captured lines, so any warning fails the test, not just one about cutting.
    EXPECT_EQ(log.lines.size(), 0u);
}
