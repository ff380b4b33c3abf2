// The gallery's input scripts (tests/game/scripts), each played by the real program from a
// fresh data folder: every line must pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/app/App.h"

namespace {

namespace fs = std::filesystem;

class GalleryScript : public testing::TestWithParam<const char*> {};

// Plays a script file from the real program entry in `data` (removed afterwards); its status
// and what it printed.
std::pair<int, std::string> PlayFile(const fs::path& script, const fs::path& data) {
    // A small picture: scripted runs draw every frame in software.
    std::vector<std::string> args = {"gallery", "--script", script.string(), "--data-dir", (data / "run").string(),
                                     "--size", "960x540"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = engine::App::Main(int(argv.size()), argv.data());
    const std::string errors = testing::internal::GetCapturedStderr();
    fs::remove_all(data);
    return {status, errors};
}

std::pair<int, std::string> Play(const std::string& text) {
    const fs::path data = gametest::MakeTempDir("script");
    std::ofstream(data / "run.script") << text;
    return PlayFile(data / "run.script", data);
}

// A tap goes where a player's finger would: while the menu's fade still covers the settings
// button the fade takes the tap, and the line says so instead of passing on a black screen.
TEST(ScriptTaps, ATapThatSomethingElseWouldTakeFailsAndNamesIt) {
    const auto [early, earlyErrors] = Play("pref gallery.language en\nuntil scene Menu within 15\ntap SettingButton\n");
    EXPECT_EQ(early, 1);
    EXPECT_NE(earlyErrors.find("script:3: expected SettingButton under the pointer, saw BlackScreen\n"),
              std::string::npos) << earlyErrors;

    const auto [late, lateErrors] = Play(
        "pref gallery.language en\nuntil scene Menu within 15\nwait 2.5\ntap SettingButton\nwait 0.6\n"
        "expect field SettingUI CanvasGroup alpha 1\n");
    EXPECT_EQ(late, 0) << lateErrors;
}

TEST_P(GalleryScript, PlaysThroughWithEveryCheckPassing) {
    const fs::path script = fs::path("tests/game/scripts") / GetParam();
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path data = gametest::MakeTempDir("script");
    ASSERT_FALSE(data.empty());
    const auto [status, errors] = PlayFile(script, data);
    EXPECT_EQ(status, 0) << errors.substr(errors.find("script:") == std::string::npos ? 0 : errors.find("script:"));
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryScript,
                         testing::Values("NewPlayerUnlocksChapterOne.script",
                                         "ReturningPlayerWalksToPaintingSeven.script"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
