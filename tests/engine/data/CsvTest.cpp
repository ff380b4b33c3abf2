/*
 * Runs ParseCsv over a table of good texts and one of bad texts, and ReadCsvFile on a path that
 * doesn't exist. Good cases compare the header, the rows and the line each row starts on. Bad
 * cases check that the error names the file and the line, and that no rows come back.
 */
#include "engine/data/Csv.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct GoodCase {
    const char* what;
    std::string text;
    std::vector<std::string> header;
    Rows rows;
    // One entry per row: the line of the text it starts on, with the first line counted as 1.
    std::vector<int> lines;
};

TEST(Csv, ParsesQuotingLineEndsAndBom) {
    // The byte order mark is a literal of its own because a hex escape would otherwise swallow the
    // "a" after it as another digit. In the case with quoted line breaks the first two rows take
    // two lines each, so the rows start on 2, 4 and 6.
    const GoodCase cases[] = {
        {"plain LF", "a,b\n1,2\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {2, 3}},
        {"CRLF and BOM", "\xEF\xBB\xBF" "a,b\r\n1,2\r\n", {"a", "b"}, {{"1", "2"}}, {2}},
        {"no final line break, empty last field", "a,b\n1,", {"a", "b"}, {{"1", ""}}, {2}},
        {"comma and doubled quote in quotes", "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n", {"a", "b"},
         {{"x, y", "say \"hi\""}}, {2}},
        {"line breaks in quotes come back as LF", "a,b\r\n\"one\r\ntwo\",x\r\n\"3\n4\",y\n5,z\n", {"a", "b"},
         {{"one\ntwo", "x"}, {"3\n4", "y"}, {"5", "z"}}, {2, 4, 6}},
        {"blank lines are skipped", "a\n\nb\n\r\nc\n", {"a"}, {{"b"}, {"c"}}, {3, 5}},
        {"quote inside an unquoted field is kept", "a\n5\"x\n", {"a"}, {{"5\"x"}}, {2}},
        {"UTF-8 text", "k,v\nja,日本語\n", {"k", "v"}, {{"ja", "日本語"}}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvResult r = ParseCsv(c.text, "t.csv");
        ASSERT_TRUE(r.ok()) << r.error->ToString();
        EXPECT_EQ(r.table.header, c.header);
        EXPECT_EQ(r.table.rows, c.rows);
        EXPECT_EQ(r.table.rowLines, c.lines);
    }
}

struct BadCase {
    const char* what;
    std::string text;
    int line;
    std::string message;
};

TEST(Csv, MalformedTextNamesFileAndTheLineWhereTheRowStarts) {
    const BadCase cases[] = {
        {"short row", "a,b\n1,2\n3\n", 3, "row has 1 fields, header has 2"},
        {"long row", "a,b\n1,2,3\n", 2, "row has 3 fields, header has 2"},
        {"short row after a multi-line field", "a,b\n\"1\n2\",x\n\"3\n4\"\n", 4, "row has 1 fields"},
        {"unterminated quote", "a,b\n1,2\n\"open,\nstill open\n", 3, "never closed"},
        {"text after a closing quote", "a,b\n\"x\"y,2\n", 2, "after a closing quote"},
        {"invalid UTF-8", "a\nok\n\xC3(\n", 3, "not valid UTF-8"},
        {"overlong UTF-8", "a\n\xC0\xAF\n", 2, "not valid UTF-8"},
        {"truncated UTF-8 at the end", "a\n\xE6\x97", 2, "not valid UTF-8"},
        {"empty text", "", 1, "no header row"},
        {"only a BOM", "\xEF\xBB\xBF", 1, "no header row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvResult r = ParseCsv(c.text, "dir/t.csv");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->line, c.line);
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this checks a prefix such as "dir/t.csv:4: ".
        EXPECT_EQ(r.error->ToString().rfind("dir/t.csv:" + std::to_string(c.line) + ": ", 0), 0u)
            << r.error->ToString();
        EXPECT_TRUE(r.table.rows.empty());
    }
}

TEST(Csv, MissingFileIsAnErrorNamingIt) {
    const CsvResult r = ReadCsvFile("/nonexistent/dir/x.csv");
    ASSERT_FALSE(r.ok());
    // Zero stands for no line, and ToString then leaves the number out.
    EXPECT_EQ(r.error->line, 0);
    EXPECT_EQ(r.error->ToString(), "/nonexistent/dir/x.csv: cannot open file");
}

}  // namespace
