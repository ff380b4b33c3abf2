/*
 * Checks files that grow line by line on the real file system: the size limit of AppendFile with
 * its single previous file, the refusal to write through links or into folders, and the log file
 * of EngineLog. Each test works in a temporary folder of its own, made before it and deleted after
 * it. Results are judged by reading the files back byte for byte.
 */
#include "engine/base/AppendFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AppendFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("gallery-append-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder with this name, as process ids are reused; its
        // files would upset the size counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that cannot be opened reads as an empty string, so this alone does not tell a missing
    // file from an empty one.
    std::string Read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

TEST_F(AppendFiles, AFullFileBecomesTheOnePreviousFileAndANewOneStarts) {
    const fs::path path = dir / "events.jsonl";
    // Each line below is 5 bytes, so the limit of 10 holds two. The third would make 15, so the
    // full file moves to ".1" first and the line starts a new one.
    AppendFile file(10);
    ASSERT_TRUE(file.Open(path.string()));
    EXPECT_TRUE(file.Append("aaaa\n"));
    EXPECT_TRUE(file.Append("bbbb\n"));  // exactly full
    EXPECT_TRUE(file.Append("cccc\n"));
    EXPECT_EQ(Read(path), "cccc\n");
    EXPECT_EQ(Read(dir / "events.jsonl.1"), "aaaa\nbbbb\n");
    EXPECT_TRUE(file.Append("dddd\n"));
    EXPECT_TRUE(file.Append("eeee\n"));
    EXPECT_EQ(Read(path), "eeee\n");
    EXPECT_EQ(Read(dir / "events.jsonl.1"), "cccc\ndddd\n") << "only one previous file is kept";
    file.Close();

    // A file already past the limit when opened moves aside on the first line.
    EXPECT_TRUE(AppendFile::AppendOnce(path.string(), "ffff\n", 4));
    // The limit here was 4, yet the 5-byte line is written whole: a line longer than the limit
    // still gets a file to itself.
    EXPECT_EQ(Read(path), "ffff\n");
    EXPECT_EQ(Read(dir / "events.jsonl.1"), "eeee\n");
    EXPECT_FALSE(fs::exists(dir / "events.jsonl.2"));
}

TEST_F(AppendFiles, ALinkOrAFolderInTheFilesPlaceIsNotWrittenThrough) {
    const fs::path outside = dir / "outside.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // link is made.
    std::ofstream(outside) << "kept\n";
    fs::create_symlink(outside, dir / "gallery.log");
    EXPECT_FALSE(AppendFile::AppendOnce((dir / "gallery.log").string(), "line\n", 1024));
    EXPECT_FALSE(EngineLog::OpenFile((dir / "gallery.log").string()));
    LogInfo("[AppendTest] must not reach the linked file");
    EngineLog::CloseFile();
    EXPECT_EQ(Read(outside), "kept\n");

    fs::create_directories(dir / "folder.log");
    EXPECT_FALSE(AppendFile::AppendOnce((dir / "folder.log").string(), "line\n", 1024));
}

TEST_F(AppendFiles, TheLogFileGetsEveryLine) {
    const fs::path path = dir / "gallery.log";
    ASSERT_TRUE(EngineLog::OpenFile(path.string()));
    LogWarning("[AppendTest] into the file");
    // Closing comes before reading, so that no line is still waiting in a buffer.
    EngineLog::CloseFile();
    EXPECT_NE(Read(path).find("warning [AppendTest] into the file\n"), std::string::npos) << Read(path);
}

}  // namespace
