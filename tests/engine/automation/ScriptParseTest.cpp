/*
 * Checks how ParseScript turns script text into commands and how it words its complaints, without
 * running a game. Single good lines go through ParseOne, and tables of cases cover value types and
 * mistakes. The remaining tests parse several lines at once, where `pref` and `save` lines are
 * gathered in `preload`, apart from the other commands, and line numbers and the order of lines
 * matter.
 */
#include <gtest/gtest.h>

#include "engine/automation/Script.h"
#include "engine/automation/ValueText.h"

using namespace engine;
using Op = ScriptCommand::Op;

namespace {

// Parses a line that should hold exactly one command and returns it from whichever list it landed
// in, `preload` first. Errors are recorded as test failures with the line's text. If nothing was
// parsed, a default command is returned, so the caller can go on without indexing an empty list.
ScriptCommand ParseOne(const std::string& line) {
    std::vector<std::string> errors;
    Script s = ParseScript(line, errors);
    EXPECT_TRUE(errors.empty()) << line << ": " << (errors.empty() ? "" : errors[0]);
    if (!s.preload.empty()) return s.preload[0];
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? ScriptCommand{} : s.commands[0];
}

TEST(ScriptParse, EveryCommandReadsItsArguments) {
    // The quotes keep "Chapter One" together as one word and are not part of the name.
    auto c = ParseOne("until scene \"Chapter One\" within 2.5");
    EXPECT_EQ(c.op, Op::UntilScene);
    EXPECT_EQ(c.words[0], "Chapter One");
    EXPECT_FLOAT_EQ(c.seconds, 2.5f);

    c = ParseOne("until active Root/Child");
    EXPECT_EQ(c.op, Op::UntilActive);
    EXPECT_EQ(c.seconds, -1);  // the driver's default applies

    // The first target is where the drag starts and the second where it ends; `world` takes the
    // next two numbers as a point.
    c = ParseOne("drag Cup to world 1.5 -2 over 0.5");
    EXPECT_EQ(c.op, Op::Drag);
    ASSERT_EQ(c.targets.size(), 2u);
    EXPECT_EQ(c.targets[0].path, "Cup");
    EXPECT_TRUE(c.targets[1].atWorld);
    EXPECT_EQ(c.targets[1].world, (Vec2{1.5f, -2}));
    EXPECT_FLOAT_EQ(c.seconds, 0.5f);

    c = ParseOne("drag \"world\" to Tray");  // a quoted word is a name, never a keyword
    EXPECT_EQ(c.targets[0].path, "world");
    EXPECT_FALSE(c.targets[0].atWorld);
    EXPECT_EQ(c.targets[1].path, "Tray");

    c = ParseOne("hold Lever 1.5");
    EXPECT_EQ(c.targets[0].path, "Lever");
    EXPECT_FLOAT_EQ(c.seconds, 1.5f);

    c = ParseOne("key f10");
    EXPECT_EQ(c.key, Key::F10);

    c = ParseOne("expect active Panel false");
    EXPECT_EQ(c.op, Op::ExpectActive);
    EXPECT_FALSE(c.flag);

    // The first three words name the object, component and field, and the rest of the line is the
    // value, so the blank inside [4, 5] doesn't split it.
    c = ParseOne("expect field Door Recorder numbers [4, 5]");
    EXPECT_EQ(c.op, Op::ExpectField);
    EXPECT_EQ(c.words, (std::vector<std::string>{"Door", "Recorder", "numbers"}));
    EXPECT_EQ(c.json, nlohmann::json::parse("[4, 5]"));

    c = ParseOne("expect field Label Text text Hello there");  // not JSON: plain text
    EXPECT_EQ(c.json, nlohmann::json("Hello there"));

    c = ParseOne("expect log \"[Save] Wrote slot 1\"");
    EXPECT_EQ(c.words[0], "[Save] Wrote slot 1");

    // The largest 32-bit value, 2^32 - 1; the table of mistakes below has the next number refused.
    c = ParseOne("seed 4294967295");
    EXPECT_EQ(c.seed, 4294967295u);

    c = ParseOne("expect errors 0");
    EXPECT_EQ(c.op, Op::ExpectErrors);
    EXPECT_EQ(c.count, 0);

    // Here the quotes belong to the text searched for and stay in the word, because they don't
    // enclose all of it. In the next case they enclose the whole text and are dropped.
    c = ParseOne("expect lines logs/events.jsonl 53 \"name\":\"level_complete\"");
    EXPECT_EQ(c.op, Op::ExpectLines);
    EXPECT_EQ(c.count, 53);
    EXPECT_EQ(c.words, (std::vector<std::string>{"logs/events.jsonl", "\"name\":\"level_complete\""}));

    c = ParseOne("expect lines events.jsonl 1000000000 \"two words\"");
    EXPECT_EQ(c.words[1], "two words");
}

TEST(ScriptParse, ValuesTakeTheirTypeFromTheirForm) {
    // Plain digits give an int, and a decimal point or exponent gives a float, so 1e3 is 1000.f.
    // 99999999999 doesn't fit a 32-bit int and becomes a float as well. Quotes force text, which
    // keeps "12" a string, and nan is text rather than a number.
    const struct {
        const char* text;
        StoredValue value;
    } cases[] = {
        {"3", 3},          {"-12", -12},          {"0.5", 0.5f},          {"1e3", 1000.f},
        {"true", true},    {"false", false},      {"hello", std::string("hello")},
        {"\"12\"", std::string("12")},            {"two words", std::string("two words")},
        {"nan", std::string("nan")},              {"99999999999", 99999999999.f},
    };
    for (const auto& c : cases) {
        const StoredValue v = ValueFromText(c.text);
        EXPECT_EQ(v, c.value) << c.text << " read as " << DescribeValue(v);
    }
    // The rest of a pref line is its value, blanks and all.
    auto c = ParseOne("pref playerName Ada Lovelace");
    EXPECT_EQ(c.op, Op::SetPref);
    EXPECT_EQ(c.value, StoredValue(std::string("Ada Lovelace")));
}

TEST(ScriptParse, CommentsBlankLinesAndPreloadsAreSortedOut) {
    std::vector<std::string> errors;
    // The third line ends in \r\n, and its carriage return must not end up in the value or cause
    // an error.
    Script s = ParseScript("# a comment\n\n  pref volume 0.5\r\nsave chapter 3\n   # indented comment\ntap Start\nwait 1\n",
                           errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(s.preload.size(), 2u);
    EXPECT_EQ(s.preload[1].op, Op::SetSave);
    EXPECT_EQ(s.preload[1].value, StoredValue(3));
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 6);
    EXPECT_EQ(s.commands[1].line, 7);
}

TEST(ScriptParse, MistakesAreReportedWithTheirLine) {
    // Each `error` is a piece of the message, often only its start. Several cases sit just past a
    // limit: a seed of 2^32, or a count or frame number of 1000000001. Paths for `expect lines`
    // must stay inside the data folder even after their dots are followed: logs/../../x goes down
    // one folder and up two, so it ends outside.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"tapp Start", "unknown command \"tapp\""},
        {"wait", "expected \"wait S\", saw \"wait\""},
        {"wait soon", "expected \"wait S\", saw \"wait soon\""},
        {"wait -1", "expected \"wait S\""},
        {"tap", "expected \"tap PATH\""},
        {"tap Big Button", "expected \"tap PATH\", saw \"tap Big Button\""},
        {"tap-world 1", "expected \"tap-world X Y\""},
        {"press world 1 two", "expected \"press PATH|world X Y|screen X Y\""},
        {"move Cup over", "expected \"move PATH|world X Y|screen X Y [over S]\""},
        {"drag Cup Tray", "expected \"drag PATH|world X Y|screen X Y to PATH|world X Y|screen X Y [over S]\""},
        {"hold Lever", "expected \"hold PATH|world X Y|screen X Y S\""},
        {"key f12", "expected \"key escape|f10"},
        {"until scene Menu within", "expected \"until scene NAME [within S]\""},
        {"until Menu", "expected \"until scene NAME"},
        {"expect active Panel maybe", "expected \"expect active PATH true|false\""},
        {"expect pref volume", "expected \"expect pref KEY VALUE\""},
        {"expect field Door Recorder", "expected \"expect field PATH COMPONENT FIELD VALUE\""},
        {"expect colour red", "expected \"expect scene|active|pref|save|log|field|sound|music|errors|lines ...\""},
        {"expect errors", "expected \"expect errors N\""},
        {"expect errors -1", "expected \"expect errors N\""},
        {"expect errors 2 more", "expected \"expect errors N\""},
        {"expect errors 1000000001", "expected \"expect errors N\""},
        {"expect errors \"3\"", "expected \"expect errors N\""},
        {"expect lines events.jsonl 3", "expected \"expect lines FILE N TEXT\""},
        {"expect lines events.jsonl many level", "expected \"expect lines FILE N TEXT\""},
        {"expect lines events.jsonl 99999999999999999999 level", "expected \"expect lines FILE N TEXT\""},
        {"expect lines /etc/passwd 1 root", "\"/etc/passwd\" is not a file inside the data folder"},
        {"expect lines ../prefs.json 1 Chapter", "\"../prefs.json\" is not a file inside the data folder"},
        {"expect lines logs/../../x 1 y", "is not a file inside the data folder"},
        {"seed -3", "expected \"seed N\""},
        {"seed 4294967296", "expected \"seed N\""},
        {"release now", "expected \"release [world X Y|screen X Y]\""},
        {"release screen 4", "expected \"release [world X Y|screen X Y]\""},
        {"press screen 1", "expected \"press PATH|world X Y|screen X Y\""},
        {"key escape sideways", "expected \"key escape|f10"},
        {"frame", "expected \"frame N"},
        {"frame -1", "expected \"frame N"},
        {"frame 2.5", "expected \"frame N"},
        {"frame 1000000001", "expected \"frame N"},
        {"frame \"12\"", "expected \"frame N"},
        {"tap \"Start", "a quote that is never closed"},
        {"wait 1e30", "\"1e30\" seconds is longer than a line may last"},
        {"hold Lever 1e20", "\"1e20\" seconds is longer than"},
        {"drag Cup to Tray over 1e12", "\"1e12\" seconds is longer than"},
        {"until scene Menu within 100000", "\"100000\" seconds is longer than"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        ParseScript(std::string("# first line\n") + c.line, errors);
        // One bad line must give one error, with no follow-up complaints about the same line.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind("script:2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.line << " gave: " << errors[0];
    }
}

TEST(ScriptParse, AByteOrderMarkAndTheLongestDurationAreAccepted) {
    std::vector<std::string> errors;
    // EF BB BF is the UTF-8 byte order mark, which must not become part of the word `wait`. 86400
    // s is 24 hours and still accepted, while the table above has 100000 refused.
    const Script s = ParseScript("\xEF\xBB\xBFwait 86400\r\nhold Lever 0.5\n", errors);
    // The streamed part is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 86400);
}

TEST(ScriptParse, EveryMistakeIsListedAndPreloadsMustComeFirst) {
    std::vector<std::string> errors;
    ParseScript("tap Start\npref volume 1\nwait x\nsave chapter 2\n", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("script:2: \"pref\" must come before every other command", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("script:3: ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("script:4: \"save\" must come before", 0), 0u) << errors[2];
}

}  // namespace
