/*
 * Exercises whole-file reads and atomic writes on real files in a test folder. A write goes to a
 * sibling named with .tmp and is then renamed over the target, so some tests stop it partway, by
 * calling WriteTempFile alone or by installing a write cut, and then read the target back. They
 * end with an ordinary write that has to succeed over the leftovers. The others pin how failures
 * map to a status and how a damaged file is moved aside.
 */
#include "engine/storage/AtomicFile.h"

#include <ctime>
#include <filesystem>

#include "StorageTestDir.h"

using namespace engine;
using storage_test::StorageTest;

using AtomicFileTest = StorageTest;

TEST_F(AtomicFileTest, WriteReplacesAndReadsBack) {
    const std::string p = Path("a.json");
    ASSERT_TRUE(WriteFileAtomic(p, "first"));
    // The length is given because the literal holds a nul: 6 bytes, the nul and 8 more make 15,
    // while building from the bare literal would stop after 6.
    ASSERT_TRUE(WriteFileAtomic(p, std::string("second\0with nul", 15)));
    const FileContent f = ReadFile(p);
    ASSERT_TRUE(f.result) << f.result.detail;
    EXPECT_EQ(f.content, std::string("second\0with nul", 15));
    EXPECT_FALSE(std::filesystem::exists(p + ".tmp"));
}

TEST_F(AtomicFileTest, CrashBeforeRenameLeavesOldFileAndNextWriteRecovers) {
    const std::string p = Path("a.json");
    ASSERT_TRUE(WriteFileAtomic(p, "old"));
    // The new bytes reach the temp file, then the process dies before the rename.
    ASSERT_TRUE(WriteTempFile(p, "new but never committed"));
    EXPECT_EQ(ReadFile(p).content, "old");

    // A torn temp file from another crash, even a read-only one, is no obstacle either.
    Plant(p + ".tmp", "{garbage");
    // With owner read alone, an ordinary user cannot open the leftover for writing, so the next
    // write has to get past it another way.
    std::filesystem::permissions(p + ".tmp", std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(p).content, "old");
    ASSERT_TRUE(WriteFileAtomic(p, "newer"));
    EXPECT_EQ(ReadFile(p).content, "newer");
    EXPECT_FALSE(std::filesystem::exists(p + ".tmp"));
}

// A write cut at each step leaves the old file up to the rename and the new one after it,
// and the next write goes through whatever the cut left behind.
TEST_F(AtomicFileTest, AWriteCutAtEachStepLeavesTheOldFileOrTheNew) {
    const struct { WriteStep step; const char* left; } cases[] = {
        {WriteStep::CreateTemp, "old"}, {WriteStep::SyncTemp, "old"},
        {WriteStep::Rename, "old"},     {WriteStep::SyncFolder, "new"},
    };
    const std::string p = Path("a.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(WriteStepName(c.step));
        ASSERT_TRUE(WriteFileAtomic(p, "old"));
        // Returning true fails the write at that step. A cut at Rename still leaves old, while a
        // cut at SyncFolder leaves new even though the call reports IoError.
        SetWriteCut([&](WriteStep step, const std::string&) { return step == c.step; });
        const StorageResult r = WriteFileAtomic(p, "new");
        // Cleared at once, since the hook would also stop the recovery write below.
        SetWriteCut({});
        EXPECT_EQ(r.status, StorageStatus::IoError);
        EXPECT_EQ(ReadFile(p).content, c.left);
        ASSERT_TRUE(WriteFileAtomic(p, "newer"));
        EXPECT_EQ(ReadFile(p).content, "newer");
        EXPECT_FALSE(std::filesystem::exists(p + ".tmp"));
    }
}

TEST_F(AtomicFileTest, FailuresAreReportedByKind) {
    EXPECT_EQ(ReadFile(Path("missing")).result.status, StorageStatus::NotFound);
    EXPECT_EQ(ReadFile(dir_).result.status, StorageStatus::IoError);  // a folder

    const std::string blocked = Unwritable("a.json");
    const StorageResult w = WriteFileAtomic(blocked, "x");
    EXPECT_EQ(w.status, StorageStatus::IoError) << w.detail;
    EXPECT_NE(w.detail.find(blocked), std::string::npos);
    EXPECT_EQ(WriteFileAtomic(Path("no/such/folder/a.json"), "x").status, StorageStatus::IoError);
    EXPECT_EQ(CreateParentDirectories(blocked).status, StorageStatus::IoError);
}

// ENOENT is listed both ways because the direction decides it: a missing file is NotFound when
// reading, but IoError when writing.
TEST(StorageErrno, MapsToKinds) {
    struct Case { int error; bool reading; StorageStatus want; };
    const Case cases[] = {
        {EACCES, false, StorageStatus::PermissionDenied}, {EPERM, true, StorageStatus::PermissionDenied},
        {EROFS, false, StorageStatus::PermissionDenied},  {ENOSPC, false, StorageStatus::IoError},
        {EIO, true, StorageStatus::IoError},              {ENOTDIR, false, StorageStatus::IoError},
        {ENOENT, true, StorageStatus::NotFound},          {ENOENT, false, StorageStatus::IoError},
        {EINVAL, false, StorageStatus::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusFromErrno(c.error, c.reading), c.want) << "errno " << c.error << " reading " << c.reading;
}

TEST_F(AtomicFileTest, PreserveCorruptNeverOverwritesAnEarlierCopy) {
    const std::string p = Path("save.json");
    // Earlier copies for this second and the next ones, in case the clock ticks meanwhile.
    const long long now = static_cast<long long>(std::time(nullptr));
    // If now is 100, this takes the names for 100, 101 and 102, so PreserveCorrupt meets an
    // existing copy even if the clock moves on by two seconds.
    for (long long t = now; t < now + 3; ++t) Plant(p + ".corrupt-" + std::to_string(t), "earlier");
    Plant(p, "{torn");

    const StorageResult r = PreserveCorrupt(p);
    ASSERT_TRUE(r) << r.detail;
    EXPECT_EQ(r.preservedCopy.rfind(p + ".corrupt-", 0), 0u) << r.preservedCopy;
    EXPECT_EQ(Slurp(r.preservedCopy), "{torn");
    EXPECT_FALSE(std::filesystem::exists(p));
    for (long long t = now; t < now + 3; ++t) EXPECT_EQ(Slurp(p + ".corrupt-" + std::to_string(t)), "earlier");

    EXPECT_EQ(PreserveCorrupt(p).status, StorageStatus::NotFound);  // nothing left to move
}
