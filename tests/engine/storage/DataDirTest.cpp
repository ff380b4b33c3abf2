/*
 * Checks which folder the data directory resolves to: the override first, then GALLERY_DATA_DIR,
 * then the path SDL gives. The fixture saves the environment variables it touches and clears the
 * override after each test, because both outlive a single test and would leak into later ones.
 */
#include "engine/storage/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "StorageTestDir.h"

using namespace engine;
using storage_test::StorageTest;

namespace {

// Puts an environment variable back as it was when the test ends.
class EnvRestore {
public:
    // The text is copied because a later setenv may invalidate the pointer from getenv. A variable
    // that was unset leaves old_ empty, and the destructor unsets it again.
    explicit EnvRestore(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvRestore() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataDirTest : public StorageTest {
protected:
    void TearDown() override {
        SetDataDirectoryOverride("");
        StorageTest::TearDown();
    }
    EnvRestore env_{"GALLERY_DATA_DIR"}, home_{"HOME"}, xdg_{"XDG_DATA_HOME"};
};

}  // namespace

TEST_F(DataDirTest, OverrideBeatsEnvironmentAndFoldersAreCreated) {
    setenv("GALLERY_DATA_DIR", Path("env/deep").c_str(), 1);
    EXPECT_EQ(DataDirectory(), Path("env/deep"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("env/deep")));

    SetDataDirectoryOverride(Path("flag/"));
    // The trailing slash is dropped: flag/ comes back as flag.
    EXPECT_EQ(DataDirectory(), Path("flag"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("flag")));
    EXPECT_EQ(DataPath("prefs.json"), Path("flag/prefs.json"));
    EXPECT_EQ(DataPath("/abs/file"), "/abs/file");

    SetDataDirectoryOverride("");
    EXPECT_EQ(DataDirectory(), Path("env/deep"));
}

TEST_F(DataDirTest, WithoutOverridesItIsTheSdlPreferencePath) {
    unsetenv("GALLERY_DATA_DIR");
    setenv("HOME", dir_.c_str(), 1);  // keeps SDL away from the real home folder
    setenv("XDG_DATA_HOME", Path("xdg").c_str(), 1);
    const std::string dir = DataDirectory();
    EXPECT_EQ(dir, Path("xdg/Amberlane/gallery"));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}
