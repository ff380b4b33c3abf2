/*
 * Checks the key and value save file and the backup beside it: defaults written on a first load,
 * restores after damage or loss, writes that fail, and batches. SaveManager is used through static
 * calls, so the tests judge it by the values it returns, the bytes in both files, and its log
 * lines. WriteCutter watches the steps of a write and, given an index, makes writing fail from
 * there. A load is not read-only here: it may write a default or bring the backup back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <filesystem>

#include "GameFixture.h"
#include "WriteCuts.h"
#include "engine/storage/AtomicFile.h"
#include "game/controller/SaveManager.h"

namespace {

using Amberlane::Controller::SaveManager;
using engine::EngineLog;

class SaveManagerTest : public gametest::GameTest {
protected:
    std::string File() const { return SaveManager::DefaultSettings().ResolvedPath(); }
    std::string Backup() const { return SaveManager::DefaultSettings().BackupPath(); }
    static std::string Read(const std::string& path) { return engine::ReadFile(path).content; }
    // The text stops in the middle of a value, so it cannot be parsed, yet it still contains the
    // name of achievement A. Finding that name in a file is therefore no proof that the file is
    // intact.
    void Damage(const std::string& path) { gametest::WriteText(path, "{ \"Achievement_IsComplete_A\": {\"b\": tr"); }
};

TEST_F(SaveManagerTest, FirstLoadWritesTheDefaultAndItsBackup) {
    // Loading a key that was never saved returns the default and also stores it, which is why the
    // file exists on the next line.
    EXPECT_FALSE(SaveManager::Load("is_discord-banner-clicked", false));
    EXPECT_NE(Read(File()).find("is_discord-banner-clicked"), std::string::npos);
    EXPECT_EQ(Read(Backup()), Read(File()));

    SaveManager::Save("is_discord-banner-clicked", true);
    EXPECT_TRUE(SaveManager::Load("is_discord-banner-clicked", false));
    EXPECT_EQ(Read(Backup()), Read(File()));  // the backup follows every write
    EXPECT_EQ(EngineLog::CountContaining("[SaveManager]"), 0);
}

TEST_F(SaveManagerTest, DamagedFileIsRestoredFromAGoodBackup) {
    SaveManager::Save("Achievement_IsComplete_A", true);
    Damage(File());
    // The default passed is false, so true can only have been read from the restored backup.
    EXPECT_TRUE(SaveManager::Load("Achievement_IsComplete_A", false));
    EXPECT_TRUE(EngineLog::Contains(
        "[SaveManager] Could not load as something went wrong. Type: load, Key: Achievement_IsComplete_A, error: "));
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Backup restored."));
    // The restore rewrites the main file too. Returning the value alone would leave the damage in
    // place for the next load.
    EXPECT_EQ(Read(File()), Read(Backup()));
}

TEST_F(SaveManagerTest, DamagedFileWithoutBackupGivesTheDefaultAndIsLeftAlone) {
    Damage(File());
    const std::string before = Read(File());
    // With true as the default, the result differs from what a failed bool read would give if it
    // fell back to false.
    EXPECT_TRUE(SaveManager::Load("Achievement_IsComplete_A", true));
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Backup could not be restored as no backup exists."));
    // With nothing to restore from, the damaged file is not overwritten by the default, so
    // whatever it still holds stays on disk.
    EXPECT_EQ(Read(File()), before);
}

TEST_F(SaveManagerTest, DamagedBackupIsTriedOnceThenTheDefault) {
    Damage(File());
    Damage(Backup());
    EXPECT_FALSE(SaveManager::Load("Achievement_IsComplete_A", false));
    // One error is for the main file and one for the backup tried in its place. A third would mean
    // the restore was attempted again, which with two damaged files could go on without end.
    EXPECT_EQ(EngineLog::CountContaining("Could not load as something went wrong. Type: load, Key: "
                                         "Achievement_IsComplete_A"),
              2);
    EXPECT_EQ(EngineLog::CountContaining("[SaveManager] Error occurred when trying to load file at path: " + File() +
                                         " and backup did not work."),
              1);
}

TEST_F(SaveManagerTest, FullStorageLogsTheKeyAndKeepsThePreviousValue) {
    SaveManager::Save("Achievement_IsComplete_A", std::string("kept"));
    // A file size limit fails every larger write the way a full disk does.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Only the soft limit is lowered; the hard limit stays as it was, so the process may raise it
    // again afterwards.
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    // 256 characters cannot fit in 16 bytes, so the write fails however the value is laid out in
    // the file.
    SaveManager::Save("Achievement_IsComplete_A", std::string(256, 'x'));
    // The limit holds for the whole process, so it is lifted before the checks, which may have to
    // write output of their own.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(EngineLog::Contains("[SaveManager] The file is open elsewhere or there is not enough storage space. "
                                    "Type: save, Key: Achievement_IsComplete_A"));
    EXPECT_EQ(SaveManager::Load("Achievement_IsComplete_A", std::string()), "kept");
}

// A file that is gone or holds nothing beside a good backup has lost it: the backup comes back
// before any default is written over both.
TEST_F(SaveManagerTest, AMissingOrEmptyFileIsRestoredFromAGoodBackup) {
    // The empty string stands for no file at all, while the other entry is a file that parses well
    // but has no keys. Both have to count as lost when the backup has content.
    for (const char* main : {"", "{}\n"}) {
        SCOPED_TRACE(*main ? "empty" : "missing");
        SaveManager::Save("Achievement_IsComplete_A", true);
        if (*main) gametest::WriteText(File(), main);
        else std::filesystem::remove(File());
        EngineLog::ClearHistory();
        EXPECT_TRUE(SaveManager::Load("Achievement_IsComplete_A", false));
        EXPECT_TRUE(EngineLog::Contains("[SaveManager] The file at path: " + File() +
                                        " is missing or empty while its backup is not; restoring the backup."));
        EXPECT_TRUE(EngineLog::Contains("[SaveManager] Backup restored."));
        // The backup is checked as well, because storing the default first would have copied a
        // file without the achievement over it.
        EXPECT_NE(Read(Backup()).find("Achievement_IsComplete_A"), std::string::npos);
        EXPECT_EQ(Read(File()), Read(Backup()));
    }
    // A write, not only a read, brings the backup back first.
    std::filesystem::remove(File());
    SaveManager::Save("is_discord-banner-clicked", true);
    // Only the banner key was saved after the file went, so the achievement is there because Save
    // restored the backup before adding to it.
    EXPECT_TRUE(SaveManager::Load("Achievement_IsComplete_A", false));
}

// A kill at any rename or sync of a restore (the damaged file's copy, the restored file, the
// fresh backup) leaves the earned achievement on disk for the next start.
TEST_F(SaveManagerTest, AKillAtAnyStepOfARestoreKeepsTheAchievement) {
    SaveManager::Save("Achievement_IsComplete_A", true);
    const std::string good = Read(Backup());
    std::vector<std::string> points;
    Damage(File());
    {
        // Made without an index, the cutter lets the restore finish and only records the points it
        // passed. The loop below then cuts at each of them in turn.
        gametest::WriteCutter count;
        ASSERT_TRUE(SaveManager::Load("Achievement_IsComplete_A", false));
        points = count.points();
    }
    // Guards the loop: with an empty or short list it would pass while testing little or nothing.
    ASSERT_GE(points.size(), 8u);
    for (size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE("killed at " + points[k]);
        // The cut before may have left either file in any state, so both are put back to a good
        // backup beside a damaged main file.
        gametest::WriteText(Backup(), good);
        Damage(File());
        {
            const gametest::WriteCutter cut{int(k)};
            // The result is not checked, since a killed run has nobody to return to; what counts
            // is what it left on disk.
            SaveManager::Load("Achievement_IsComplete_A", false);
        }
        EXPECT_NE(Read(Backup()).find("Achievement_IsComplete_A"), std::string::npos);
        EXPECT_TRUE(SaveManager::Load("Achievement_IsComplete_A", false));  // the next start
        EXPECT_NE(Read(File()).find("Achievement_IsComplete_A"), std::string::npos);
    }
}

TEST_F(SaveManagerTest, DeleteDataRemovesTheBackupThatWouldBringTheFileBack) {
    SaveManager::Save("Achievement_IsComplete_A", true);
    SaveManager::DeleteData();
    // A backup left behind would be taken for the remains of a lost file, and the next load would
    // restore the deleted data.
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_FALSE(SaveManager::Load("Achievement_IsComplete_A", false));
}

TEST_F(SaveManagerTest, AFailedWriteIsRememberedUntilOneSucceeds) {
    SaveManager::Save("Achievement_IsComplete_A", true);
    EXPECT_FALSE(SaveManager::LastWriteFailed());
    {
        const gametest::WriteCutter full{0};
        SaveManager::Save("Achievement_IsComplete_B", true);
        // The cutter is still alive here, so the flag is read while writes fail. It stays set
        // until the Save after the block succeeds.
        EXPECT_TRUE(SaveManager::LastWriteFailed());
    }
    SaveManager::Save("Achievement_IsComplete_B", true);
    EXPECT_FALSE(SaveManager::LastWriteFailed());
}

TEST_F(SaveManagerTest, AValueOfAnotherTypeGivesTheDefault) {
    SaveManager::Save("Achievement_IsSetuped_A", 3);
    EXPECT_TRUE(SaveManager::Load("Achievement_IsSetuped_A", true));
    // The mismatched load returned its default without storing it, so the 3 is still there for a
    // caller that asks for an int.
    EXPECT_EQ(SaveManager::Load("Achievement_IsSetuped_A", 0), 3);
}

// Inside a batch the defaults a load writes and the values saved wait for one write of the
// file and one backup at the end; loads meanwhile see them, and a failed write names its keys.
TEST_F(SaveManagerTest, ABatchWritesEverythingItSawInOneWriteAndOneBackup) {
    SaveManager::Save("Achievement_IsComplete_A", true);
    std::vector<std::string> points;
    {
        // The cutter stands outside the block that holds the batch, so it is still recording when
        // the batch ends and writes.
        gametest::WriteCutter count;
        {
            const SaveManager::Batch batch;
            EXPECT_FALSE(SaveManager::Load("Achievement_IsSetuped_A", false));  // a default, written later
            {
                const SaveManager::Batch inner;
                SaveManager::Save("Achievement_IsComplete_B", true);
            }
            // The inner batch has ended by now, yet nothing was written: only the end of the
            // outermost one writes.
            EXPECT_TRUE(count.points().empty());
            EXPECT_TRUE(SaveManager::Load("Achievement_IsComplete_B", false));
            EXPECT_TRUE(SaveManager::Load("Achievement_IsComplete_A", false));
        }
        points = count.points();
    }
    // A file is renamed into place once per write, so counting this point counts the writes: one
    // for the file, one for its backup.
    EXPECT_EQ(std::count(points.begin(), points.end(), "SaveFile.json, before the rename"), 1);
    EXPECT_EQ(std::count(points.begin(), points.end(), "SaveFile.json.bak, before the rename"), 1);
    const engine::StoredValues onDisk = gametest::StoredOnDisk(File());
    EXPECT_EQ(onDisk, (engine::StoredValues{{"Achievement_IsComplete_A", true},
                                            {"Achievement_IsComplete_B", true},
                                            {"Achievement_IsSetuped_A", false}}));
    EXPECT_EQ(Read(Backup()), Read(File()));

    {
        // Order matters: locals are destroyed in reverse, so the batch ends, and tries to write,
        // while the cutter is still failing writes.
        const gametest::WriteCutter full{0};
        const SaveManager::Batch batch;
        SaveManager::Save("Achievement_IsComplete_C", true);
        SaveManager::Save("Achievement_IsComplete_D", true);
    }
    EXPECT_TRUE(EngineLog::Contains("Type: save, Key: Achievement_IsComplete_C, Achievement_IsComplete_D"));
    EXPECT_TRUE(SaveManager::LastWriteFailed());
    // Neither C nor D reached the disk, and the entries written by the earlier batch were not
    // harmed by the failed one.
    EXPECT_EQ(gametest::StoredOnDisk(File()), onDisk);
}

}  // namespace
