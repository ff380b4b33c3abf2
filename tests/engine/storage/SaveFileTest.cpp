/*
 * Checks a keyed save file whose operations are static and take a SaveSettings naming the path, so
 * the state passes from one call to the next through the files. Backup copies a sound file to the
 * .bak path, Restore brings it back and keeps the damaged bytes it replaces aside, while Load and
 * HasKey leave a damaged file where it is. Write cuts stop a restore at each step to show that the
 * next attempt still finds what it needs.
 */
#include "engine/storage/SaveFile.h"

#include <filesystem>
#include <limits>

#include "LogCapture.h"
#include "StorageTestDir.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDir.h"

using namespace engine;
using storage_test::LogCapture;
using storage_test::StorageTest;

namespace {

class SaveFileTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        settings.path = Path("save.json");
    }
    // Saves a sound file holding key=value and backs it up.
    void SaveAndBackUp(const std::string& key, bool value) {
        ASSERT_TRUE(SaveFile::Save(settings, key, value));
        ASSERT_TRUE(SaveFile::Backup(settings));
    }
    template <class T>
    T Loaded(const std::string& key, T fallback) {
        // Load leaves its output alone on failure, so a missing key or a wrong type yields the
        // fallback.
        T out = fallback;
        SaveFile::Load(settings, key, out);
        return out;
    }
    SaveSettings settings;
};

}  // namespace

TEST_F(SaveFileTest, EveryTypeRoundTripsAndKeepsOtherKeys) {
    const std::pair<std::string, StoredValue> cases[] = {
        {"Achievement_IsComplete_Fast", true},
        {"no", false},
        {"count", -12},
        {"max", std::numeric_limits<int>::max()},
        {"ratio", 0.1f},
        {"neg", -2.5f},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"name", std::string("\xe6\x97\xa5\xe6\x9c\xac \"q\"")},
        {"empty", std::string()},
    };
    // All keys are saved before the first is read back, so each save has to keep the keys already
    // in the file.
    for (const auto& [key, value] : cases) ASSERT_TRUE(SaveFile::Save(settings, key, value)) << key;
    for (const auto& [key, value] : cases) {
        StoredValue read;
        ASSERT_TRUE(SaveFile::LoadValue(settings, key, read)) << key;
        EXPECT_EQ(read, value) << key;
        bool exists = false;
        EXPECT_TRUE(SaveFile::HasKey(settings, key, exists));
        EXPECT_TRUE(exists) << key;
    }
    // C++ prefers converting a char pointer to bool over building a std::string, so a literal
    // could end up stored as true if overloads were left to themselves.
    ASSERT_TRUE(SaveFile::Save(settings, "label", "literal"));  // a string, not a bool
    EXPECT_EQ(Loaded<std::string>("label", ""), "literal");
    ASSERT_TRUE(SaveFile::Save(settings, "count", 3));
    EXPECT_EQ(Loaded("count", 0), 3);
    EXPECT_EQ(Loaded("max", 0), std::numeric_limits<int>::max());
}

TEST_F(SaveFileTest, MissingFileKeyOrTypeAreReportedAndLeaveOutAlone) {
    // Starts as true and has to come back false: on a missing file HasKey succeeds and reports the
    // key as absent, while Load returns NotFound.
    bool exists = true;
    EXPECT_TRUE(SaveFile::HasKey(settings, "a", exists));
    EXPECT_FALSE(exists);
    bool flag = true;
    EXPECT_EQ(SaveFile::Load(settings, "a", flag).status, StorageStatus::NotFound);

    ASSERT_TRUE(SaveFile::Save(settings, "a", true));
    int number = 7;
    EXPECT_EQ(SaveFile::Load(settings, "b", number).status, StorageStatus::NotFound);
    // Key a holds a bool and is asked for as an int. The detail has to name the stored type,
    // number keeps its 7, and no copy is kept aside, because a wrong type is not damage to the
    // file.
    const StorageResult wrong = SaveFile::Load(settings, "a", number);
    EXPECT_EQ(wrong.status, StorageStatus::FormatError);
    EXPECT_TRUE(wrong.preservedCopy.empty());
    EXPECT_NE(wrong.detail.find("bool"), std::string::npos) << wrong.detail;
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(Loaded("a", false));  // the file itself is fine
}

TEST_F(SaveFileTest, RelativePathsLiveInTheDataDirectory) {
    SetDataDirectoryOverride(Path("data"));
    const SaveSettings options{"Save/optios.sav"};
    EXPECT_EQ(options.ResolvedPath(), Path("data/Save/optios.sav"));
    EXPECT_TRUE(SaveFile::Save(options, "k", 1));
    EXPECT_TRUE(SaveFile::Backup(options));
    // The override outlives the test, and SaveFileTest has no TearDown of its own that clears it,
    // so it is cleared here.
    SetDataDirectoryOverride("");
    EXPECT_TRUE(std::filesystem::exists(Path("data/Save/optios.sav")));
    EXPECT_TRUE(std::filesystem::exists(Path("data/Save/optios.sav.bak")));
}

TEST_F(SaveFileTest, CrashBeforeRenameLeavesTheOldFileReadable) {
    ASSERT_TRUE(SaveFile::Save(settings, "a", 1));
    ASSERT_TRUE(WriteTempFile(settings.path, "{\"a\": {\"i\": 2}, torn"));
    EXPECT_EQ(Loaded("a", 0), 1);
    // Saving b starts from the real file and not from the leftover temp file, so a stays 1 instead
    // of turning into 2.
    ASSERT_TRUE(SaveFile::Save(settings, "b", 2));
    EXPECT_EQ(Loaded("a", 0), 1);
    EXPECT_EQ(Loaded("b", 0), 2);
}

TEST_F(SaveFileTest, DamagedFileIsReportedAndTheGoodBackupSurvives) {
    SaveAndBackUp("Achievement_IsComplete_A", true);
    const std::string good = Slurp(settings.BackupPath());
    Plant(settings.path, "{\"Achievement_IsComplete_A\": {\"b\": tr");

    bool flag = false, exists = false;
    EXPECT_EQ(SaveFile::Load(settings, "Achievement_IsComplete_A", flag).status, StorageStatus::FormatError);
    EXPECT_EQ(SaveFile::HasKey(settings, "Achievement_IsComplete_A", exists).status, StorageStatus::FormatError);
    // Backup refuses a damaged file, because copying it would overwrite the one good copy.
    EXPECT_EQ(SaveFile::Backup(settings).status, StorageStatus::FormatError);
    EXPECT_EQ(Slurp(settings.BackupPath()), good);
    EXPECT_TRUE(Matching("save.json.corrupt-").empty());  // reading never moves files

    const StorageResult r = SaveFile::Restore(settings);
    ASSERT_TRUE(r) << r.detail;
    ASSERT_FALSE(r.preservedCopy.empty());
    EXPECT_EQ(Slurp(r.preservedCopy), "{\"Achievement_IsComplete_A\": {\"b\": tr");
    EXPECT_TRUE(Loaded("Achievement_IsComplete_A", false));
}

TEST_F(SaveFileTest, SaveOverADamagedFileKeepsItAsideAndContinuesFromTheBackup) {
    SaveAndBackUp("earned", true);
    Plant(settings.path, "garbage");
    LogCapture log;
    // The planted bytes do not parse, so Save sets them aside, takes the keys of the backup as its
    // base and adds banner. That is why earned and banner both load afterwards.
    const StorageResult r = SaveFile::Save(settings, "banner", true);
    ASSERT_TRUE(r) << r.detail;
    EXPECT_EQ(Slurp(r.preservedCopy), "garbage");
    EXPECT_EQ(log.Count(LogLevel::Warning, r.preservedCopy), 1);
    EXPECT_TRUE(Loaded("earned", false));
    EXPECT_TRUE(Loaded("banner", false));

    // With no sound backup there is nothing to continue from but an empty file.
    std::filesystem::remove(settings.BackupPath());
    Plant(settings.path, "garbage again");
    ASSERT_TRUE(SaveFile::Save(settings, "banner", false));
    EXPECT_EQ(Matching("save.json.corrupt-").size(), 2u);
    bool exists = true;
    EXPECT_TRUE(SaveFile::HasKey(settings, "earned", exists));
    EXPECT_FALSE(exists);
}

// A kill at any step of a restore leaves the damaged file or the restored one in place and the
// backup as it was, so the next start restores again instead of finding no file at all.
TEST_F(SaveFileTest, AKillAtAnyStepOfARestoreLeavesTheDamagedFileOrTheRestoredOne) {
    SaveAndBackUp("Achievement_IsComplete_A", true);
    const std::string good = Slurp(settings.BackupPath());
    const std::string damaged = "{\"Achievement_IsComplete_A\": {\"b\": tr";
    int steps = 0;
    // Counts the steps of one uncut restore, returning false so that none is stopped. The loop
    // below then cuts before each of them in turn.
    SetWriteCut([&](WriteStep, const std::string&) { return ++steps, false; });
    Plant(settings.path, damaged);
    ASSERT_TRUE(SaveFile::Restore(settings));
    SetWriteCut({});
    ASSERT_GE(steps, 4);

    for (int k = 0; k < steps; ++k) {
        SCOPED_TRACE("killed before step " + std::to_string(k));
        // Earlier copies are removed so that each round starts from the state in which the steps
        // were counted.
        for (const auto& old : Matching("save.json.corrupt-")) std::filesystem::remove(old);
        Plant(settings.path, damaged);
        int step = 0;
        SetWriteCut([&](WriteStep, const std::string&) { return step++ >= k; });
        // The cut fails step k and those after it, and k is below the counted total, so at least
        // one step is missing and Restore must report failure.
        EXPECT_FALSE(SaveFile::Restore(settings));
        SetWriteCut({});
        ASSERT_TRUE(std::filesystem::exists(settings.path));
        const std::string now = Slurp(settings.path);
        EXPECT_TRUE(now == damaged || now == good) << now;
        EXPECT_EQ(Slurp(settings.BackupPath()), good);
        ASSERT_TRUE(SaveFile::Restore(settings));  // the next start
        EXPECT_TRUE(Loaded("Achievement_IsComplete_A", false));
        // A cut can leave the temp file of an unfinished copy, which also matches this prefix.
        // Names with .tmp are skipped, and a finished copy must hold the damaged bytes in full.
        for (const auto& copy : Matching("save.json.corrupt-"))
            if (copy.find(".tmp") == std::string::npos) {
                EXPECT_EQ(Slurp(copy), damaged);
            }
    }
}

TEST_F(SaveFileTest, AFileLostBesideItsBackupIsToldApartFromAFirstStart) {
    EXPECT_FALSE(SaveFile::LostBesideBackup(settings));  // nothing anywhere
    SaveAndBackUp("a", true);
    EXPECT_FALSE(SaveFile::LostBesideBackup(settings));  // both sound
    // The empty string stands for a missing file and {} for one that parses but has no keys. Both
    // count as lost beside a backup with keys.
    for (const char* main : {"", "{}"}) {
        SCOPED_TRACE(main);
        if (*main) Plant(settings.path, main);
        else std::filesystem::remove(settings.path);
        EXPECT_TRUE(SaveFile::LostBesideBackup(settings));
    }
    Plant(settings.path, "damaged");
    EXPECT_FALSE(SaveFile::LostBesideBackup(settings));  // damage is Restore's business
    std::filesystem::remove(settings.path);
    Plant(settings.BackupPath(), "{}");
    EXPECT_FALSE(SaveFile::LostBesideBackup(settings));  // an empty backup has nothing to give
}

TEST_F(SaveFileTest, RestoreNeedsABackupAndCopiesEvenADamagedOneOnce) {
    Plant(settings.path, "damaged");
    EXPECT_EQ(SaveFile::Restore(settings).status, StorageStatus::NotFound);
    EXPECT_EQ(Slurp(settings.path), "damaged");

    Plant(settings.BackupPath(), "damaged backup");
    // Restore copies the backup without asking whether it parses, so it succeeds here and the Load
    // below reports FormatError.
    EXPECT_TRUE(SaveFile::Restore(settings));
    EXPECT_TRUE(SaveFile::Restore(settings));  // same bytes already: nothing more kept aside
    EXPECT_EQ(Matching("save.json.corrupt-").size(), 1u);
    bool flag = false;
    EXPECT_EQ(SaveFile::Load(settings, "a", flag).status, StorageStatus::FormatError);
}

TEST_F(SaveFileTest, DeleteRemovesTheFileButNotTheBackup) {
    SaveAndBackUp("a", true);
    ASSERT_TRUE(SaveFile::DeleteFile(settings));
    EXPECT_TRUE(SaveFile::DeleteFile(settings));  // already gone
    bool flag = false;
    EXPECT_EQ(SaveFile::Load(settings, "a", flag).status, StorageStatus::NotFound);
    // With the file gone there is nothing to copy, so Backup fails and leaves the old backup in
    // place for Restore to use.
    EXPECT_EQ(SaveFile::Backup(settings).status, StorageStatus::NotFound);
    ASSERT_TRUE(SaveFile::Restore(settings));
    EXPECT_TRUE(Loaded("a", false));
}

TEST_F(SaveFileTest, UnwritableFolderIsReportedByKind) {
    // Each operation has to answer IoError here and not NotFound, which would look like a first
    // start with no save yet.
    settings.path = Unwritable("save.json");
    bool flag = false;
    const StorageResult save = SaveFile::Save(settings, "a", true);
    EXPECT_EQ(save.status, StorageStatus::IoError) << save.detail;
    EXPECT_EQ(SaveFile::Load(settings, "a", flag).status, StorageStatus::IoError);
    EXPECT_EQ(SaveFile::Backup(settings).status, StorageStatus::IoError);
    EXPECT_EQ(SaveFile::Restore(settings).status, StorageStatus::IoError);
    EXPECT_EQ(SaveFile::DeleteFile(settings).status, StorageStatus::IoError);
}
