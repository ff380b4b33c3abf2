// Where lines may break, language by language, and the lines a narrow box gets.
#include "engine/text/LineBreak.h"

#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Unicode.h"

using namespace engine;

namespace {

// The text cut at every break, joined with '|'.
std::string Segments(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    std::u32string out;
    size_t from = 0;
    for (size_t at : LineBreakOpportunities(text)) {
        out += text.substr(from, at - from);
        out += U'|';
        from = at;
    }
    out += text.substr(from);
    return EncodeUtf8(out);
}

}  // namespace

TEST(LineBreak, EachLanguageBreaksWhereItsReadersExpect) {
    struct Case {
        const char* language;
        const char* text;
        const char* segments;
    };
    const Case cases[] = {
        // Spaces, with the space kept on the line before; a hyphen may end a line too.
        {"de", "Das Licht, das anblieb", "Das |Licht, |das |anblieb"},
        {"fr", "Le jardin d'en bas", "Le |jardin |d'en |bas"},
        {"es", "¿La luz que quedó encendida?", "¿La |luz |que |quedó |encendida?"},
        {"vi", "Ngọn đèn còn sáng", "Ngọn |đèn |còn |sáng"},
        {"ru", "Оставленный свет", "Оставленный |свет"},
        // Thai by dictionary words, never inside one.
        {"th", "สวนข้างล่าง", "สวน|ข้าง|ล่าง"},
        {"th", "แสงไฟที่ยังเปิดไว้", "แสง|ไฟ|ที่|ยัง|เปิด|ไว้"},
        {"th", "ห้องที่ว่างเปล่า", "ห้อง|ที่|ว่าง|เปล่า"},
        // Korean only at spaces: "첫 선물" is two words, never "첫 선" and "물".
        {"ko", "첫 선물을 받았다", "첫 |선물을 |받았다"},
        {"ko", "켜 둔 불빛", "켜 |둔 |불빛"},
        {"ko", "아이는 \"안녕\"이라고 했다.", "아이는 |\"안녕\"이라고 |했다."},
        // Chinese and Japanese between characters, but no line starts with a closing mark,
        // small kana or the long-vowel mark, and none ends with an opening mark.
        {"zh", "留著的燈，很亮。", "留|著|的|燈，|很|亮。"},
        {"ja", "「ゆりかご」を見た。", "「ゆ|り|か|ご」|を|見|た。"},
        {"ja", "ちょっとプロローグ", "ちょっ|と|プ|ロ|ロー|グ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        EXPECT_EQ(Segments(c.text), c.segments);
    }
}

TEST(LineBreak, ANarrowBoxGetsWholeWordsOnEachLine) {
    struct Case {
        const char* language;
        const char* font;
        const char* text;
        float widthEm;  // the box, in font sizes
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ko", "Font/TaipeiSansTC", "첫 선물", 2.2f, {"첫", "선물"}},
        {"th", "Font/TaipeiSansTC", "แสงไฟที่ยังเปิดไว้", 3.2f, {"แสงไฟที่", "ยังเปิด", "ไว้"}},
        // Seven of the eight fit, but the full stop may not open a line: it takes "た" along.
        {"ja", "Font/HanaMin", "ゆりかごを見た。", 7.5f, {"ゆりかごを見", "た。"}},
        {"de", "Font/TaipeiSansTC", "Das Licht, das anblieb", 6.f, {"Das Licht,", "das anblieb"}},
    };
    TextRenderer text(texttest::Fonts());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        TextStyle style;
        style.font = c.font;
        style.sizePx = 30;
        style.maxWidthPx = int(c.widthEm * style.sizePx);
        const TextLayout layout = text.Layout(c.text, style);
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines) lines.push_back(line.Text());
        EXPECT_EQ(lines, c.lines);
    }
}
