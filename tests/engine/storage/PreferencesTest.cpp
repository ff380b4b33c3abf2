/*
 * Checks a typed key-value store that writes its file on each change, or once per batch, and keeps
 * a .bak twin beside it. Values go in through one Preferences object and are mostly read back
 * through a fresh one, so the checks cover the bytes on disk and not just memory. Failures come
 * from a missing folder, planted bytes or a write cut. A cut stays installed until it is replaced,
 * so the tests clear it before they need real writes again.
 */
#include "engine/storage/Preferences.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "LogCapture.h"
#include "StorageTestDir.h"
#include "engine/storage/AtomicFile.h"

using namespace engine;
using storage_test::LogCapture;
using storage_test::StorageTest;

namespace {

class PreferencesTest : public StorageTest {
protected:
    std::string file() const { return Path("prefs.json"); }
};

}  // namespace

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossReopen) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file()));
        p.SetInt("big", 16777217);  // not exact as a float
        p.SetInt("min", std::numeric_limits<int>::min());
        p.SetFloat("half", 2.5f);   // would read 2 if kept as an int
        p.SetFloat("tenth", 0.1f);
        p.SetFloat("inf", std::numeric_limits<float>::infinity());
        p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // The bytes c3 a9 are one UTF-8 letter. With the quotes and the line break they check that
        // text is escaped and restored unchanged.
        p.SetString("text", "caf\xc3\xa9 \"quoted\"\nline");
        p.SetString("empty", "");
        p.SetString("digits", "42");
    }
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    EXPECT_EQ(p.GetInt("big"), 16777217);
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(p.GetFloat("half"), 2.5f);
    EXPECT_EQ(p.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(p.GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(p.GetFloat("nan")));
    EXPECT_EQ(p.GetString("text"), "caf\xc3\xa9 \"quoted\"\nline");
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_EQ(p.GetString("empty", "fallback"), "");
    EXPECT_EQ(p.GetInt("digits", -1), -1);  // a string is not parsed as a number
}

TEST_F(PreferencesTest, GetOfAnotherTypeConvertsNumbersOnly) {
    Preferences p;
    p.SetInt("i", 7);
    p.SetFloat("f", 2.75f);
    p.SetFloat("neg", -2.75f);
    p.SetFloat("huge", 1e20f);
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    p.SetString("s", "3");
    EXPECT_EQ(p.GetFloat("i"), 7.f);
    // Conversion to int truncates toward zero, so 2.75 gives 2 and -2.75 gives -2, not -3. 1e20
    // lies beyond int and is clamped to the largest one, while NaN has no integer value and yields
    // the fallback.
    EXPECT_EQ(p.GetInt("f"), 2);
    EXPECT_EQ(p.GetInt("neg"), -2);
    EXPECT_EQ(p.GetInt("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(p.GetInt("nan", 9), 9);
    EXPECT_EQ(p.GetInt("s", 5), 5);
    EXPECT_EQ(p.GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("i", "none"), "none");
    EXPECT_EQ(p.GetInt("missing", 11), 11);
}

TEST_F(PreferencesTest, EveryChangeReachesTheFileAtOnceByDefault) {
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    // Opens the same file with a second store, so the tuple shows what is on disk while p is still
    // alive. A first value of -1 means that a is missing.
    const auto onDisk = [&] {
        Preferences other;
        EXPECT_TRUE(other.Open(file()));
        return std::tuple(other.GetInt("a", -1), other.HasKey("b"));
    };
    p.SetInt("a", 1);
    p.SetString("b", "x");
    EXPECT_EQ(onDisk(), std::tuple(1, true));
    p.DeleteKey("b");
    EXPECT_EQ(onDisk(), std::tuple(1, false));
    p.DeleteAll();
    EXPECT_EQ(onDisk(), std::tuple(-1, false));
    EXPECT_FALSE(p.HasKey("a"));

    {
        Preferences::Batch batch({}, p);
        p.SetInt("a", 2);
        // The open batch holds the change in memory, so the file still reads as it did after
        // DeleteAll.
        EXPECT_EQ(onDisk(), std::tuple(-1, false));
    }
    EXPECT_EQ(onDisk(), std::tuple(2, false));
    {
        Preferences::Batch batch({}, p);
        p.SetInt("a", 3);
        // Reset also discards the pending change, so the end of the batch has nothing to write and
        // the file keeps a = 2.
        p.Reset();  // drops the change unwritten
    }
    EXPECT_EQ(onDisk(), std::tuple(2, false));
}

TEST_F(PreferencesTest, DestroyingAStoreWritesWhatAFailedWriteLeftPending) {
    const std::string later = Path("later/prefs.json");  // its folder is not there yet
    {
        Preferences p;
        ASSERT_TRUE(p.Open(later));
        // The write this triggers fails because the folder is absent, and the value stays pending.
        // The folder is created only afterwards, so it is the destructor's write that succeeds.
        p.SetInt("a", 4);
        std::filesystem::create_directory(Path("later"));
    }
    Preferences p;
    ASSERT_TRUE(p.Open(later));
    EXPECT_EQ(p.GetInt("a"), 4);
}

// Batches nest and write once, when the outermost ends; a Flush() inside waits for it.
TEST_F(PreferencesTest, ABatchWritesItsChangesInOneWriteWhenTheOutermostEnds) {
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    p.SetInt("gone", 1);
    int writes = 0;
    SetWriteCut([&](WriteStep step, const std::string& path) {
        // An atomic write passes CreateTemp once, so counting that step for the main path counts
        // whole writes. Returning false lets each step go on.
        writes += step == WriteStep::CreateTemp && path == file();  // the backup follows each
        return false;
    });
    {
        Preferences::Batch outer({}, p);
        p.SetInt("a", 1);
        {
            Preferences::Batch inner({}, p);
            p.SetString("b", "x");
            p.DeleteKey("gone");
            // Both calls report success although nothing is on disk yet: the outer batch is still
            // open, so writes stays 0 until outer.Commit() makes it 1.
            EXPECT_TRUE(p.Flush());
            EXPECT_TRUE(inner.Commit());
        }
        p.SetFloat("c", 0.5f);
        EXPECT_EQ(writes, 0);
        EXPECT_TRUE(outer.Commit());
        EXPECT_EQ(writes, 1);
        // Commit ends the batch early, so this change takes the count to 2, and the destructor of
        // outer must not add a third write.
        p.SetInt("d", 2);  // after the commit: written at once again
    }
    SetWriteCut({});
    EXPECT_EQ(writes, 2);
    Preferences reopened;
    ASSERT_TRUE(reopened.Open(file()));
    EXPECT_EQ(reopened.GetInt("a"), 1);
    EXPECT_EQ(reopened.GetString("b"), "x");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetFloat("c"), 0.5f);
    EXPECT_EQ(reopened.GetInt("d"), 2);
}

// A batch that cannot be written: every failure says what was not written, the file keeps
// its last whole state, and memory keeps the changes for the next write that succeeds.
TEST_F(PreferencesTest, AFailedBatchIsLoggedEachTimeAndItsChangesReachTheNextWrite) {
    const std::string later = Path("later/prefs.json");
    LogCapture log;
    Preferences p;
    ASSERT_TRUE(p.Open(later));
    // Neither commit can succeed without the folder. The label given to the batch becomes part of
    // the error line, which tells the two failures apart, and each is expected once even though
    // the batch's destructor runs after the failed Commit.
    for (int level : {15, 16}) {
        Preferences::Batch batch("the pass of level " + std::to_string(level), p);
        p.SetInt("PassState" + std::to_string(level), 0);
        p.SetInt("Chapter", 2);
        EXPECT_EQ(batch.Commit().status, StorageStatus::IoError);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "could not write the pass of level 15 to " + later), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "could not write the pass of level 16 to " + later), 1);
    EXPECT_FALSE(std::filesystem::exists(later));
    EXPECT_EQ(p.GetInt("PassState15", 1), 0);

    std::filesystem::create_directory(Path("later"));
    // An unrelated change is enough: this write carries the whole store, including what both
    // batches left behind, and the recovery is logged once.
    p.SetInt("MusicVolume", 3);
    EXPECT_EQ(log.Count(LogLevel::Info, later + " written again"), 1);
    Preferences reopened;
    ASSERT_TRUE(reopened.Open(later));
    EXPECT_EQ(reopened.GetInt("PassState15", 1), 0);
    EXPECT_EQ(reopened.GetInt("PassState16", 1), 0);
    EXPECT_EQ(reopened.GetInt("Chapter"), 2);
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreAndStaleTempFileIsIgnored) {
    Preferences p;
    EXPECT_TRUE(p.Open(file()));
    EXPECT_FALSE(p.HasKey("a"));
    p.SetInt("a", 1);
    Plant(file() + ".tmp", "{\"a\": {\"i\": 99}, torn");  // a crash before the rename

    Preferences reopened;
    EXPECT_TRUE(reopened.Open(file()));
    EXPECT_EQ(reopened.GetInt("a"), 1);
    reopened.SetInt("a", 2);
    EXPECT_EQ(Slurp(file()).find("torn"), std::string::npos);
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideReportedAndLoggedOnce) {
    const std::string damaged[] = {
        "",                               // empty
        "{\"a\": {\"i\": 1}",             // torn
        "[1, 2]",                         // not an object
        "{\"a\": 5}",                     // untagged value
        "{\"a\": {\"i\": 1.5}}",          // tag and value disagree
        "{\"a\": {\"i\": 99999999999}}",  // out of range
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // Clears what the last round left under this name. A surviving .bak would be restored, and
        // Open would then succeed instead of returning FormatError.
        for (const auto& old : Matching("prefs.json")) std::filesystem::remove(old);
        Plant(file(), bytes);
        LogCapture log;
        Preferences p;
        const StorageResult r = p.Open(file());
        EXPECT_EQ(r.status, StorageStatus::FormatError);
        ASSERT_FALSE(r.preservedCopy.empty());
        EXPECT_EQ(Slurp(r.preservedCopy), bytes);
        EXPECT_EQ(log.Count(LogLevel::Error, file()), 1);
        EXPECT_FALSE(p.HasKey("a"));

        p.SetInt("b", 1);  // a fresh file; the kept copy stays as it was
        EXPECT_EQ(Slurp(r.preservedCopy), bytes);
        Preferences again;
        EXPECT_TRUE(again.Open(file()));
        EXPECT_EQ(again.GetInt("b"), 1);
    }
}

TEST_F(PreferencesTest, EveryWriteRefreshesTheBackup) {
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    p.SetInt("PassState3", 0);
    // Equal bytes mean the backup holds the current state and not the one before it, so restoring
    // it loses no change.
    EXPECT_EQ(Slurp(file() + ".bak"), Slurp(file()));
    {
        Preferences::Batch batch({}, p);
        p.SetInt("Chapter", 2);
        p.DeleteKey("PassState3");
    }
    EXPECT_EQ(Slurp(file() + ".bak"), Slurp(file()));
    EXPECT_NE(Slurp(file()).find("Chapter"), std::string::npos);
}

// One damaged, emptied or lost file costs nothing: the backup comes back, a damaged file is
// kept aside first, and a line says which.
TEST_F(PreferencesTest, AFileDamagedEmptiedOrLostIsRestoredFromTheBackup) {
    // Each row damages the main file in one way and gives a piece of the log line expected for it.
    // An object with no keys parses well, yet beside a backup that has keys it is treated as lost
    // and restored too.
    const struct {
        const char* name;
        const char* bytes;  // null: the file is gone
        const char* line;
    } cases[] = {
        {"torn", "{\"isFirstStartGame\": {\"i\": 0", "is damaged"},
        {"untagged", "{\"isFirstStartGame\": 0}", "is damaged"},
        {"empty object", "{}", "is empty"},
        {"missing", nullptr, "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& old : Matching("prefs.json")) std::filesystem::remove(old);
        {
            Preferences p;
            ASSERT_TRUE(p.Open(file()));
            p.SetInt("isFirstStartGame", 0);
            p.SetInt("PassState3", 0);
        }
        if (c.bytes) Plant(file(), c.bytes);
        else std::filesystem::remove(file());
        LogCapture log;
        Preferences p;
        const StorageResult r = p.Open(file());
        EXPECT_TRUE(r) << r.detail;
        EXPECT_EQ(p.GetInt("isFirstStartGame", 1), 0);
        EXPECT_EQ(p.GetInt("PassState3", 1), 0);
        // The table does not fix the level, so errors and warnings are added up, and exactly one
        // line in total may give the reason.
        EXPECT_EQ(log.Count(LogLevel::Error, c.line) + log.Count(LogLevel::Warning, c.line), 1);
        EXPECT_EQ(Slurp(file()), Slurp(file() + ".bak"));  // the file is whole again on disk
        if (std::string(c.line) == "is damaged") {
            EXPECT_EQ(Slurp(r.preservedCopy), c.bytes);
        }
    }
}

TEST_F(PreferencesTest, ADamagedFileBesideADamagedBackupStartsEmptyAndKeepsBoth) {
    // Neither file parses, so Open has nothing to restore. Both are moved aside under their own
    // names, and the store starts without keys.
    Plant(file(), "torn {");
    Plant(file() + ".bak", "torn too {");
    Preferences p;
    EXPECT_EQ(p.Open(file()).status, StorageStatus::FormatError);
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(Matching("prefs.json.corrupt-").size(), 1u);
    EXPECT_EQ(Matching("prefs.json.bak.corrupt-").size(), 1u);
}

// A kill at any step of a restore at start leaves the damaged file or the restored one, and
// the backup: the next start has everything.
TEST_F(PreferencesTest, AKillAtAnyStepOfARestoreLosesNothing) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file()));
        p.SetInt("PassState3", 0);
    }
    const std::string good = Slurp(file());
    int steps = 0;
    // An uncut run counts the steps: the comma expression raises steps and then returns false. The
    // total sets how many cut points the loop below tries, and the minimum of 6 keeps that loop
    // from passing with too few rounds.
    SetWriteCut([&](WriteStep, const std::string&) { return ++steps, false; });
    Plant(file(), "torn {");
    { Preferences p; ASSERT_TRUE(p.Open(file())); }
    SetWriteCut({});
    ASSERT_GE(steps, 6);

    for (int k = 0; k < steps; ++k) {
        SCOPED_TRACE("killed before step " + std::to_string(k));
        Plant(file(), "torn {");
        int step = 0;
        // Lets k steps through and stops each later one: with k = 2, steps 0 and 1 run and step 2
        // onward fail, as if the process had died there.
        SetWriteCut([&](WriteStep, const std::string&) { return step++ >= k; });
        {
            Preferences p;
            p.Open(file());
            p.Reset();  // dies here: nothing more is written
        }
        SetWriteCut({});
        const std::string now = Slurp(file());
        EXPECT_TRUE(now == "torn {" || now == good) << now;
        EXPECT_EQ(Slurp(file() + ".bak"), good);
        Preferences next;
        EXPECT_TRUE(next.Open(file()));
        EXPECT_EQ(next.GetInt("PassState3", 1), 0);
    }
}

TEST_F(PreferencesTest, WriteFailingLastsFromAFailedWriteToOneThatSucceeds) {
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    p.SetInt("a", 1);
    EXPECT_FALSE(p.WriteFailing());
    SetWriteCut([](WriteStep, const std::string&) { return true; });
    p.SetInt("a", 2);
    EXPECT_TRUE(p.WriteFailing());
    SetWriteCut({});
    EXPECT_TRUE(p.WriteFailing());  // until a write says otherwise
    // Flush retries the pending change, and its success is what clears the flag.
    EXPECT_TRUE(p.Flush());
    EXPECT_FALSE(p.WriteFailing());
}

TEST_F(PreferencesTest, FailedFlushKeepsValuesWarnsOnceAndRetries) {
    // The path lies below an entry named blocker, which the test later replaces with a real folder
    // to make the same path writable.
    const std::string blocked = Unwritable("prefs.json");
    LogCapture log;
    Preferences p;
    EXPECT_EQ(p.Open(blocked).status, StorageStatus::IoError);

    p.SetInt("level", 5);
    p.SetFloat("volume", 0.5f);
    EXPECT_EQ(p.Flush().status, StorageStatus::IoError);
    // Repeated failures share one warning here, unlike a labelled batch, which logs an error for
    // each failed commit.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Preferences]"), 1);
    EXPECT_EQ(p.GetInt("level"), 5);

    // The folder becomes writable, holding a file that Open never managed to read: the next
    // flush keeps that file aside and writes everything kept in memory.
    std::filesystem::remove(Path("blocker"));
    std::filesystem::create_directory(Path("blocker"));
    Plant(blocked, "never read");
    ASSERT_TRUE(p.Flush());
    // Searches by prefix because the rest of the copy's name is not known to the test. An empty
    // result means that no copy was found.
    const auto kept = [&] {
        for (const auto& e : std::filesystem::directory_iterator(Path("blocker")))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) return Slurp(e.path());
        return std::string();
    }();
    EXPECT_EQ(kept, "never read");
    Preferences reopened;
    ASSERT_TRUE(reopened.Open(blocked));
    EXPECT_EQ(reopened.GetInt("level"), 5);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
}

TEST(PreferencesNoFile, FlushWithoutAFileIsReportedNotLogged) {
    LogCapture log;
    // This store is never opened, so it has no file to write to: the value lives in memory, and
    // Flush returns Other without a warning.
    Preferences p;
    p.SetInt("a", 1);
    EXPECT_EQ(p.Flush().status, StorageStatus::Other);
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(&Preferences::Instance(), &Preferences::Instance());
}
