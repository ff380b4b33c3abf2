/*
 * Feeds strings with colour tags to the parser and compares the complete list of spans, text and
 * colour together. Malformed or unknown markup has to come back as literal text.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Grey matches none of the tag colours, so a span that wrongly falls back to the base colour shows
// up.
const Color kBase{0.5f, 0.5f, 0.5f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// Whole lists are compared, so neighbouring text of one colour must arrive as a single span, and
// empty input as no span.
struct ParseCase {
    const char* name;
    const char* text;
    std::vector<RichTextSpan> expected;
};

}  // namespace

// Closing a tag returns to the enclosing colour: in the nested case "d" is green again and "e" is
// back to the base. The alpha digits 80 are 128, hence 128/255.
TEST(RichText, ParsesColourTagsAndLeavesEverythingElseAsText) {
    const std::vector<ParseCase> cases = {
        {"plain", "Hello", {{"Hello", kBase}}},
        {"named", "<color=red>Error</color>: try again", {{"Error", kRed}, {": try again", kBase}}},
        {"case and quotes", "<COLOR=\"Red\">x</Color>", {{"x", kRed}}},
        {"nested hex",
         "a<color=#00FF00>b<color=#0000FF80>c</color>d</color>e",
         {{"a", kBase}, {"b", kGreen}, {"c", {0, 0, 1, 128 / 255.f}}, {"d", kGreen}, {"e", kBase}}},
        {"unknown tag", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"unknown colour", "<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
        {"bad hex length", "<color=#12345>x", {{"<color=#12345>x", kBase}}},
        {"stray close", "x</color>y", {{"x</color>y", kBase}}},
        {"unclosed colours the rest", "ok <color=red>bad", {{"ok ", kBase}, {"bad", kRed}}},
        {"less-than is text", "1 < 2 <color=red>3</color>", {{"1 < 2 ", kBase}, {"3", kRed}}},
        {"unterminated tag", "<color=red", {{"<color=red", kBase}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseRichText(c.text, kBase), c.expected);
    }
}
