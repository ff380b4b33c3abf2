/*
 * Checks that JSON problems come back as a false result and a one-line message instead of an
 * exception. The first test feeds text to ParseJson; the second goes through ReadJsonFile, where
 * the file itself may also be the problem.
 */
#include "engine/base/JsonReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// Comments are accepted but a trailing comma is not. 1e400 is valid JSON grammar but too large for
// a double, which ends near 1.8e308; the library throws a different exception type for it than for
// a syntax error, so both types must be caught.
TEST(JsonReader, EveryLibraryErrorBecomesOneMessage) {
    struct Case {
        const char* text;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {R"({ "a": [1, 2], // comment
             "b": "x" })", true, ""},
        {"1e400", false, "number overflow"},
        {R"({"objects":[{"position":[-1e400, 0, 0]}]})", false, "number overflow"},
        {R"({"a": 1,})", false, "parse error"},
        {"", false, "parse error"},
        {"\xff\xfe", false, "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 7 shows that a failure really resets the output to null and does not just
        // leave it alone.
        nlohmann::json out = 7;
        std::string error;
        ASSERT_NO_THROW(EXPECT_EQ(ParseJson(c.text, out, error), c.ok));
        if (c.ok) {
            // Any row added with ok set needs "b": "x" in its text, because this check runs for
            // all of them.
            EXPECT_EQ(out["b"], "x");
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_TRUE(out.is_null());
            // A reverse search from position 0 can match only at the very start, so this tests the
            // prefix.
            EXPECT_EQ(error.rfind("JSON error: ", 0), 0u) << error;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(JsonReader, AFileThatCannotBeReadIsNamed) {
    const auto dir = std::filesystem::temp_directory_path() / ("gallery-json-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "huge.json") << R"({"volume": 1e400})";
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(ReadJsonFile((dir / "huge.json").string(), out, error));
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    EXPECT_FALSE(ReadJsonFile((dir / "none.json").string(), out, error));
    EXPECT_EQ(error, "cannot read " + (dir / "none.json").string());
    EXPECT_FALSE(ReadJsonFile(dir.string(), out, error)) << "a folder is not a file";
    std::filesystem::remove_all(dir);
}

}  // namespace
