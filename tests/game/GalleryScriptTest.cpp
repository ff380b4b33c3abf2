// The gallery's input scripts (tests/game/scripts), each played by the real program from a
// fresh data folder: every line must pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/app/App.h"

namespace {

namespace fs = std::filesystem;

class GalleryScript : public testing::TestWithParam<const char*> {};

TEST_P(GalleryScript, PlaysThroughWithEveryCheckPassing) {
    const fs::path script = fs::path("tests/game/scripts") / GetParam();
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path data = gametest::MakeTempDir("script");
    ASSERT_FALSE(data.empty());
    // A small picture: scripted runs draw every frame in software.
    std::vector<std::string> args = {"gallery", "--script", script.string(), "--data-dir", data.string(),
                                     "--size", "960x540"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = engine::App::Main(int(argv.size()), argv.data());
    const std::string errors = testing::internal::GetCapturedStderr();
    fs::remove_all(data);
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
