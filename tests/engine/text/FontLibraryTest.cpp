/*
 * Runs the font map against sample text in sixteen languages and against small maps with missing
 * faces or broken JSON. A resource name leads to a chain of face indices, and a layout splits each
 * line into pieces that carry the index of the face chosen for them. The tests compare those
 * indices with the library's own record of families, names, glyph coverage and opened faces. Tests
 * about coverage share one library, while those that count opened faces or load a special map
 * build their own.
 */
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TextFixture.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Unicode.h"

using namespace engine;
using texttest::Fonts;
using texttest::LogCapture;

namespace {

// Some tests pick samples by position (0 Traditional Chinese, 5 Japanese, 13 Turkish, 14 Thai, 15
// Ukrainian), so new entries belong at the end of the table.
struct Sample {
    const char* code;
    const char* text;
};

// One line in each of the game's languages, with the letters each is likely to miss.
const Sample kSamples[] = {
    {"zh-TW", "歡迎來到畫廊：請點擊畫框。"},
    {"zh-CN", "欢迎来到画廊：请点击画框。"},
    {"en", "Welcome to the gallery!"},
    {"fr", "Bienvenue à la galerie : œuvre, déjà vu, ça"},
    {"de", "Willkommen in der Galerie: Größe, Übung"},
    {"ja", "ギャラリーへようこそ。絵に触れてみよう！"},
    {"ko", "갤러리에 오신 것을 환영합니다"},
    {"ru", "Добро пожаловать в галерею, ёж"},
    {"pt-BR", "Bem-vindo à galeria: ação, coração"},
    {"it", "Benvenuti nella galleria: perché, città"},
    {"es", "¡Bienvenido a la galería! ¿Años?"},
    {"vi", "Chào mừng đến với phòng tranh, Việt Nam"},
    {"id", "Selamat datang di galeri"},
    {"tr", "Galeriye hoş geldiniz: İğne, ışık, şöyle"},
    {"th", "ยินดีต้อนรับสู่แกลเลอรี่ กรุณาแตะที่ภาพ"},
    {"uk", "Ласкаво просимо до галереї: ґанок, їжак, є"},
};

const char* const kResources[] = {"Font/HanaMin", "Font/TaipeiSansTC"};

// Names the family that draws the start of the sample. A layout without lines or pieces gives an
// empty string, so the caller's comparison fails with a readable message instead of indexing an
// empty vector.
std::string FamilyOfFirstPiece(TextRenderer& text, const char* sample, const char* resource) {
    TextStyle style;
    style.font = resource;
    const TextLayout layout = text.Layout(sample, style);
    if (layout.lines.empty() || layout.lines[0].pieces.empty()) return {};
    return Fonts().Face(layout.lines[0].pieces[0].face).family;
}

}  // namespace

TEST(FontLibrary, EveryLanguageDrawsWithBothFontsAndNoMissingGlyph) {
    TextRenderer text(Fonts());
    for (const char* resource : kResources) {
        ASSERT_FALSE(Fonts().Chain(resource).empty()) << resource;
        for (const Sample& sample : kSamples) {
            SCOPED_TRACE(std::string(resource) + " " + sample.code);
            TextStyle style;
            style.font = resource;
            const TextLayout layout = text.Layout(sample.text, style);
            // No width is set and no sample holds a newline, so a second line would be an error.
            // The assert also protects the lines[0] access below.
            ASSERT_EQ(layout.lines.size(), 1u);
            std::string joined;
            for (const TextPiece& piece : layout.lines[0].pieces) {
                joined += piece.text;
                // The check covers spaces and punctuation too: whichever face a piece was given
                // must hold each code point in it, or a box would be drawn.
                for (char32_t cp : DecodeUtf8(piece.text))
                    EXPECT_TRUE(Fonts().Provides(piece.face, cp))
                        << "U+" << std::hex << static_cast<unsigned>(cp) << " not in "
                        << Fonts().Face(piece.face).family;
            }
            // Pieces must join up to the input byte for byte, which catches text lost or repeated
            // where the face changes.
            EXPECT_EQ(joined, sample.text);
            const TextSurface surface = text.Render(sample.text, style);
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
            // A surface can exist and still be blank, so at least 201 mostly opaque pixels are
            // required.
            EXPECT_GT(texttest::Ink(surface.get()).pixels, 200);
        }
    }
}

TEST(FontLibrary, ResourcesUseTheirRegionalFacesAndThaiItsOwn) {
    TextRenderer text(Fonts());
    EXPECT_EQ(FamilyOfFirstPiece(text, kSamples[5].text, "Font/HanaMin"), "Noto Serif CJK JP");
    EXPECT_EQ(FamilyOfFirstPiece(text, kSamples[0].text, "Font/TaipeiSansTC"), "Noto Sans CJK TC");
    EXPECT_EQ(FamilyOfFirstPiece(text, kSamples[14].text, "Font/TaipeiSansTC"), "Noto Sans Thai");
    // The CJK face has most but not all Turkish and Ukrainian letters; the sentence moves
    // whole to a face that has them all instead of switching design mid-word.
    for (const Sample& sample : {kSamples[13], kSamples[15]}) {
        SCOPED_TRACE(sample.code);
        // The default style names no resource here, so this also pins down what the default chain
        // does.
        const TextLayout layout = text.Layout(sample.text, TextStyle{});
        ASSERT_EQ(layout.lines.size(), 1u);
        // One piece means one face for the whole sentence, spaces and punctuation included.
        ASSERT_EQ(layout.lines[0].pieces.size(), 1u);
        EXPECT_EQ(Fonts().Face(layout.lines[0].pieces[0].face).family, "Noto Sans");
    }
}

// Faces are checked when the map loads but opened only when text reaches them: a CJK face
// holds megabytes of tables, and Latin text never gets past the chain's first face.
TEST(FontLibrary, FacesOpenOnlyWhenTextReachesThem) {
    // A private library is needed because the shared one already has faces opened by other tests,
    // depending on the order they run in.
    FontLibrary fonts;
    ASSERT_TRUE(fonts.LoadMap(FontLibrary::DefaultMapPath()));
    EXPECT_TRUE(fonts.OpenFaces().empty());
    const std::vector<int>& chain = fonts.Chain("Font/TaipeiSansTC");
    // Both chain.front() and chain[1] are read below.
    ASSERT_GE(chain.size(), 2u);
    TextRenderer text(fonts);
    TextStyle style;
    style.font = "Font/TaipeiSansTC";
    // Two sizes of one face must still count as one open face, so the list compared after the loop
    // has a single entry.
    for (int size : {24, 40}) {
        style.sizePx = size;
        ASSERT_NE(text.Render("Tap the door to begin", style), nullptr);
    }
    EXPECT_EQ(fonts.OpenFaces(), std::vector<int>{chain.front()});
    // Han text goes down the chain to the face that has it, and no further.
    ASSERT_NE(text.Render("歡迎", style), nullptr);
    // Two open faces in total, one of them chain[1], means the Han text stopped at the second link
    // and left the rest of the chain closed.
    const std::vector<int> open = fonts.OpenFaces();
    EXPECT_EQ(open.size(), 2u);
    EXPECT_TRUE(std::find(open.begin(), open.end(), chain[1]) != open.end());
}

// Both candidate files of the first face are absent. Loading still succeeds, and the face is left
// out of the chain instead of leaving a hole in it.
TEST(FontLibrary, MissingFaceIsOneErrorLineAndTheChainMovesOn) {
    const std::string map = R"({
      "faces": {
        "Gone": { "files": ["/nonexistent/Gone-Regular.ttf", "missing-too.ttf"] },
        "Sans": { "files": ["/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"] }
      },
      "fonts": { "Font/Test": ["Gone", "Sans"] }
    })";
    FontLibrary fonts;
    LogCapture log;
    ASSERT_TRUE(fonts.LoadMapText(map, "/tmp"));
    // Two paths were tried, yet only one line may appear: the report is per face, not per file.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Gone'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("/nonexistent/Gone-Regular.ttf"), std::string::npos);

    ASSERT_EQ(fonts.Chain("Font/Test").size(), 1u);
    // With the absent face gone from the chain, position 0 is already the second name in the map.
    EXPECT_EQ(fonts.Face(fonts.Chain("Font/Test")[0]).name, "Sans");
    TextRenderer text(fonts);
    TextStyle style;
    style.font = "Font/Test";
    EXPECT_NE(text.Render("Still readable", style), nullptr);
}

TEST(FontLibrary, NoFontAtAllDrawsNothingAndSaysSoOnce) {
    const char* const maps[] = {
        R"({"faces": {"Gone": {"files": ["/nonexistent/a.ttf"]}}, "fonts": {"Font/Test": ["Gone"]}})",
        "this is not json",
    };
    for (const char* map : maps) {
        SCOPED_TRACE(map);
        FontLibrary fonts;
        // The result is ignored because the two maps differ in kind, one valid JSON without a
        // usable file and one not JSON at all. What they must share is that no face is available.
        fonts.LoadMapText(map);
        EXPECT_FALSE(fonts.AnyAvailable());
        TextRenderer text(fonts);
        LogCapture log;
        TextStyle style;
        style.font = "Font/Test";
        EXPECT_EQ(text.Render("Hello", style), nullptr);
        EXPECT_EQ(text.Render("Other text", style), nullptr);
        EXPECT_EQ(text.Measure("Hello", style).width, 0);
        // Two renders of different texts and one measurement make three failed lookups but a
        // single line, so a screen redrawn each frame would not flood the log.
        EXPECT_EQ(log.Count("[TextRenderer] No font"), 1);
    }
}

TEST(FontLibrary, UnknownResourceUsesTheDefaultFont) {
    TextRenderer text(Fonts());
    LogCapture log;
    TextStyle style;
    style.font = "Font/NoSuchFont";
    EXPECT_NE(text.Render("Hello", style), nullptr);
    // A second, different text cannot be answered from the surface cache, so the single warning
    // shows that the name itself is remembered.
    EXPECT_NE(text.Render("Hello again", style), nullptr);
    EXPECT_EQ(log.Count("Unknown font 'Font/NoSuchFont'"), 1);
}
