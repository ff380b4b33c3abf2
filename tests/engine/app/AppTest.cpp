/*
 * Checks how the program treats input from outside: command line options, a data folder that can't
 * be used, and links to open. Each area is a table of inputs and expected answers. Options are
 * tried twice, first through the parser alone and then through App::Main, where the exit status
 * and the exact text on stderr count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/app/Application.h"

using namespace engine;

namespace {

// The arguments leave out the program name, which the test puts in front; errorPart needs to be
// just a piece of the message.
struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    const char* errorPart;
};

TEST(AppOptions, ParsesEveryFlagAndRejectsBadOnes) {
    // The bad numbers probe different limits: nan and inf are spellings a number parser may
    // accept, 1e309 is too large for a double, and 4294967296 is one more than 32 bits can hold.
    // Trailing text after a valid start, as in 800x600junk, must also be refused.
    const std::vector<OptionCase> cases = {
        {{"--headless", "--data-dir", "/tmp/d", "--seconds", "4", "--scene", "1_1", "--seed", "7", "--size", "1280x720",
          "--script", "s.txt", "--screenshot", "o.png", "--frames", "10"},
         true, ""},
        {{"--seconds"}, false, "needs"},
        {{"--seconds", "soon"}, false, "seconds"},
        {{"--size", "big"}, false, "WxH"},
        {{"--seed", "-1x"}, false, "whole number"},
        {{"--fly"}, false, "unknown option --fly"},
        {{"--seconds", "nan"}, false, "--seconds needs"},
        {{"--seconds", "inf"}, false, "--seconds needs"},
        {{"--seconds", "1e309"}, false, "--seconds needs"},
        {{"--seconds", "-1"}, false, "--seconds needs"},
        {{"--frames", "1e30"}, false, "--frames needs a whole number"},
        {{"--frames", "99999999999999999999"}, false, "--frames needs a whole number"},
        {{"--frames", "-3"}, false, "--frames needs a whole number"},
        {{"--size", "800x600junk"}, false, "saw \"800x600junk\""},
        {{"--size", "800x"}, false, "WxH"},
        {{"--size", "8x8"}, false, "WxH"},
        {{"--seed", "4294967296"}, false, "0 to 4294967295"},
        {{"--data-dir", ""}, false, "--data-dir needs a folder"},
        {{"--scene", ""}, false, "--scene needs a scene name"},
        {{"--script", ""}, false, "--script needs a file"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("gallery")};
        // The pointers lead into the strings of this row, which stay alive through the call.
        for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        AppOptions o;
        std::string error;
        EXPECT_EQ(ParseOptions(int(argv.size()), argv.data(), o, error), c.ok) << c.args.front();
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // Only the first row succeeds, so these values belong to it.
        if (c.ok) {
            EXPECT_TRUE(o.headless);
            EXPECT_EQ(o.dataDir, "/tmp/d");
            EXPECT_DOUBLE_EQ(o.seconds, 4);
            EXPECT_EQ(o.startScene, "1_1");
            EXPECT_EQ(o.seed, 7u);
            EXPECT_EQ(o.width, 1280);
            EXPECT_EQ(o.height, 720);
            EXPECT_EQ(o.frames, 10);
        }
    }
}

// The seed is the largest 32-bit value, one below the number refused above. The frame count
// doesn't fit in 32 bits and must come through uncut.
TEST(AppOptions, LargestValuesThatFitAreKept) {
    const char* args[] = {"gallery", "--seed", "4294967295", "--frames", "9000000000", "--size", "8192x16"};
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseOptions(int(std::size(args)), const_cast<char**>(args), o, error)) << error;
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.frames, 9000000000LL);
    EXPECT_EQ(o.width, 8192);
    EXPECT_EQ(o.height, 16);
}

// Main's answer to a bad command line: one line on stderr and status 2, before anything starts.
TEST(AppMain, ABadValueExitsWithStatusTwo) {
    // A data folder that is a file, or would have to sit inside one.
    const std::string file = (std::filesystem::temp_directory_path() / ("gallery-app-" + std::to_string(getpid()))).string();
    // The temporary stream closes at the end of the statement, so the file is complete before Main
    // looks at it. The process id in its name keeps parallel runs apart.
    std::ofstream(file) << "not a folder";
    // A folder can't be made below a plain file; the system's own reason, "Not a directory", is
    // part of the expected line.
    const std::string inside = file + "/data";
    // The rows keep raw pointers into file and inside, so both strings must live as long as the
    // table.
    const struct {
        std::vector<const char*> args;
        std::string line;
        const char* dataDirVariable = nullptr;  // GALLERY_DATA_DIR for the run
    } cases[] = {
        {{"gallery", "--seconds", "nan"}, "gallery: --seconds needs a number of seconds (0 or more), saw \"nan\"\n"},
        {{"gallery", "--headless", "--scene", "../Nowhere"}, "gallery: --scene names no scene: \"../Nowhere\"\n"},
        {{"gallery", "--headless", "--data-dir", file.c_str()}, "gallery: --data-dir names a file, not a folder: \"" + file + "\"\n"},
        {{"gallery", "--check", "--data-dir", file.c_str()}, "gallery: --data-dir names a file, not a folder: \"" + file + "\"\n"},
        {{"gallery", "--headless", "--data-dir", inside.c_str()},
         "gallery: --data-dir names a folder that can't be made: \"" + inside + "\" (Not a directory)\n"},
        {{"gallery", "--headless"}, "gallery: GALLERY_DATA_DIR names a file, not a folder: \"" + file + "\"\n", file.c_str()},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        if (c.dataDirVariable) setenv("GALLERY_DATA_DIR", c.dataDirVariable, 1);
        ::testing::internal::CaptureStderr();
        const int status = App::Main(int(argv.size()), argv.data());
        // Cleared straight after the run, or the variable would reach the next row and whatever
        // test follows.
        if (c.dataDirVariable) unsetenv("GALLERY_DATA_DIR");
        EXPECT_EQ(status, 2) << c.line;
        // The whole output is compared, so an extra line on stderr fails the test too.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    }
    std::filesystem::remove(file);
}

// The scheme is matched without regard to case, and something must follow it. A space is enough to
// refuse a link even when the scheme is right.
TEST(ApplicationLinks, OnlyHttpsLinksMayOpen) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/invite", true},  {"HTTPS://example.org", true},
        {"http://example.org", false},          {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},         {"https://", false},
        {"https://ex ample.org", false},        {"https://x.org/\"; rm -rf ~", false},
        {"", false},
    };
    for (auto& [url, allowed] : cases) EXPECT_EQ(Application::IsAllowedURL(url), allowed) << url;
}

}  // namespace
