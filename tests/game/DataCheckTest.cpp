// `gallery --check` over a copy of the game's data with one file of each kind broken: every
// broken file is named, and the check fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/app/App.h"
#include "engine/base/Assets.h"

namespace {

namespace fs = std::filesystem;

// Runs the game's data check in-process through App::Main and judges it by exit status and printed
// text. RunCheck does the run and hands both back in a CheckRun. One test points the engine at a
// temporary asset folder of mostly broken files and looks for each complaint. The other leaves the
// asset root alone and expects a clean result.
struct CheckRun {
    int status = -1;
    std::string out;
};

CheckRun RunCheck(const fs::path& data) {
    std::vector<std::string> args = {"gallery", "--check", "--data-dir", data.string()};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, hence the loop by reference; args must stay
    // unchanged until Main returns.
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    CheckRun r;
    r.status = engine::App::Main(int(argv.size()), argv.data());
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

TEST(DataCheck, EveryBrokenDataFileIsNamed) {
    const fs::path root = gametest::MakeTempDir("check-assets");
    const fs::path data = gametest::MakeTempDir("check-data");
    ASSERT_FALSE(root.empty());
    // The asset root is shared by the whole process, so the old one is kept and put back before
    // the next test reads the game's own data.
    const std::string previous = engine::AssetRoot();
    auto write = [&](const std::string& relative, const std::string& text) {
        // An ofstream doesn't create folders, so they are made first. The stream is a temporary
        // that closes at the end of its statement, leaving the file complete on disk before the
        // check starts.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    };
    // One sound scene naming a sprite that can't be drawn; every other file broken.
    write("scenes/build.json", R"({"scenes":["Only"]})");
    write("scenes/Only.json", R"({"objects":[{"name":"Picture","components":[
        {"type":"SpriteRenderer","sprite":"art/huge.svg"}]}]})");
    write("art/huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200000" height="200000"></svg>)");
    // No scene refers to this picture and it sits a folder deeper, so it is found only by going
    // through the art folder itself. The spaces around the equals sign must not hide the
    // attribute.
    write("art/deep/dashed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
        <circle cx="10" cy="10" r="8" stroke="#000" stroke-dasharray = "4 2"/></svg>)");
    // Here the attribute's name stands only in an XML comment, so the picture must not be
    // reported.
    write("art/solid.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
        <!-- no stroke-dasharray here --><circle cx="10" cy="10" r="8" stroke="#000"/></svg>)");
    // 1e400 is beyond the largest double, about 1.8e308.
    write("audio/bank.json", R"({"Click": {"volume": 1e400}})");
    write("data/LevelData.csv", "name,Id,Chapter,MusicId\n1_1,one,1,M\n");
    write("data/settings.json", "{ \"developer\": ");
    write("l10n/terms.csv", "Key,\"English\n");
    write("fonts/fonts.json", "[]");
    engine::SetAssetRoot(root.string());
    const CheckRun r = RunCheck(data);
    engine::SetAssetRoot(previous);
    fs::remove_all(root);
    fs::remove_all(data);

    EXPECT_EQ(r.status, 1);
    // The broken fonts.json is looked for by the words "font map", not by its path.
    for (const char* part : {"art/huge.svg", "audio/bank.json", "LevelData.csv", "data/settings.json",
                             "terms.csv", "font map", "art/deep/dashed.svg: uses stroke-dasharray"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part << " in:\n" << r.out;
    }
    EXPECT_EQ(r.out.find("art/solid.svg"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("is sound"), std::string::npos) << r.out;
}

TEST(DataCheck, TheGamesOwnDataIsSound) {
    const fs::path data = gametest::MakeTempDir("check-data");
    const CheckRun r = RunCheck(data);
    fs::remove_all(data);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("every scene and data file is sound"), std::string::npos) << r.out;
}

}  // namespace
