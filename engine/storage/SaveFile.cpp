/*
 * Runs each save-file call as its own round trip to disk, with no state held between calls.
 * ReadValues is the shared way in: it reads, decodes and sorts the outcome into NotFound,
 * FormatError or another failure, and callers choose their path by that status. Save merges
 * changes into what was read and writes only the main file; the copy beside it is refreshed by
 * Backup. Backup and Restore pass the raw bytes along instead of encoding the values again.
 */
#include "engine/storage/SaveFile.h"

#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDir.h"

namespace engine {
namespace {

StorageResult Damaged(const std::string& path, const std::string& reason) {
    StorageResult r;
    r.status = StorageStatus::FormatError;
    r.detail = path + " is damaged: " + reason;
    return r;
}

// Reads and decodes path; a missing file is NotFound with no values.
StorageResult ReadValues(const std::string& path, StoredValues& values) {
    // Cleared before the read, so a failed read leaves no values from an earlier use of the map;
    // Save can call this twice with one map.
    values.clear();
    const FileContent file = ReadFile(path);
    if (!file.result) return file.result;
    std::string error;
    if (!DecodeStoredValues(file.content, values, error)) return Damaged(path, error);
    return {};
}

}  // namespace

std::string SaveSettings::ResolvedPath() const { return DataPath(path); }

StorageResult SaveFile::Save(const SaveSettings& settings, const std::string& key, const StoredValue& value) {
    return Save(settings, StoredValues{{key, value}});
}

// Merges by key: a file with a=1 and b=2, saved with b=3, ends with a=1 and b=3. A missing file
// counts as empty.
StorageResult SaveFile::Save(const SaveSettings& settings, const StoredValues& changes) {
    const std::string path = settings.ResolvedPath();
    StorageResult r = CreateParentDirectories(path);
    if (!r) return r;

    StoredValues values;
    std::string preserved;
    r = ReadValues(path, values);
    if (r.status == StorageStatus::FormatError) {
        // A copy, so the damaged file stays in place until the new one replaces it.
        const StorageResult kept = KeepCorruptCopy(path, ReadFile(path).content);
        if (!kept) {
            r.detail += "; not written over, it could not be moved aside (" + kept.detail + ")";
            return r;
        }
        preserved = kept.preservedCopy;
        // An absent or damaged backup is no error here; values is then empty and the new file
        // holds just the changes.
        const bool fromBackup = ReadValues(settings.BackupPath(), values).ok();
        if (!fromBackup) values.clear();
        LogWarning("[SaveFile] " + r.detail + "; kept as " + preserved + ", continuing from " +
                   (fromBackup ? "the backup" : "an empty file"));
    } else if (!r && r.status != StorageStatus::NotFound) {
        return r;  // never replace a file we could not read
    }

    for (const auto& [key, value] : changes) values[key] = value;
    r = WriteFileAtomic(path, EncodeStoredValues(values));
    r.preservedCopy = preserved;
    return r;
}

StorageResult SaveFile::LoadValue(const SaveSettings& settings, const std::string& key, StoredValue& out) {
    StoredValues values;
    StorageResult r = ReadValues(settings.ResolvedPath(), values);
    if (!r) return r;
    const auto it = values.find(key);
    if (it == values.end()) {
        r.status = StorageStatus::NotFound;
        r.detail = "no key \"" + key + "\" in " + settings.ResolvedPath();
        return r;
    }
    out = it->second;
    return r;
}

StorageResult SaveFile::LoadAll(const SaveSettings& settings, StoredValues& out) {
    return ReadValues(settings.ResolvedPath(), out);
}

// Only the type of wanted matters: Load passes a default-made T, and the detail then reads like:
// key "hp" holds a int, not a float.
StorageResult SaveFile::TypeMismatch(const std::string& key, const StoredValue& found, const StoredValue& wanted) {
    StorageResult r;
    r.status = StorageStatus::FormatError;
    r.detail = "key \"" + key + "\" holds a " + StoredTypeName(found) + ", not a " + StoredTypeName(wanted);
    return r;
}

StorageResult SaveFile::HasKey(const SaveSettings& settings, const std::string& key, bool& exists) {
    exists = false;
    StoredValues values;
    const StorageResult r = ReadValues(settings.ResolvedPath(), values);
    // Turns NotFound into Ok with exists false; other failures are passed on so that a caller can
    // tell an unknown answer from a no.
    if (r.status == StorageStatus::NotFound) return {};
    if (!r) return r;
    exists = values.contains(key);
    return r;
}

StorageResult SaveFile::ReadAll(const SaveSettings& settings, StoredValues& out) {
    return ReadValues(settings.ResolvedPath(), out);
}

StorageResult SaveFile::Backup(const SaveSettings& settings) {
    const std::string path = settings.ResolvedPath();
    const FileContent file = ReadFile(path);
    if (!file.result) return file.result;
    // A damaged file must not replace the one good copy there may be.
    StoredValues values;
    std::string error;
    if (!DecodeStoredValues(file.content, values, error)) return Damaged(path, error);
    // The bytes just checked are written, not a second read of the file, so what reaches the
    // backup is what was decoded.
    return WriteFileAtomic(settings.BackupPath(), file.content);
}

StorageResult SaveFile::Restore(const SaveSettings& settings) {
    const std::string path = settings.ResolvedPath();
    const FileContent backup = ReadFile(settings.BackupPath());
    if (!backup.result) return backup.result;

    const FileContent current = ReadFile(path);
    bool keep = false;
    std::string reason;
    if (current.result.status != StorageStatus::NotFound) {
        // Equal bytes mean there is nothing to restore, so no file is written and no copy is made.
        if (current.result && current.content == backup.content) return {};
        StoredValues values;
        // keep covers a file that cannot be read or decoded. One that decodes is replaced without
        // a copy, even when its values differ from the backup's.
        keep = !current.result || !DecodeStoredValues(current.content, values, reason);
        if (!current.result) reason = current.result.detail;
    }
    // The restored copy is on disk before the file it replaces moves, and a readable damaged
    // file is copied aside rather than moved: a kill at any step leaves the damaged file or
    // the restored one in place, and the backup as it was.
    StorageResult r = CreateParentDirectories(path);
    if (r) r = WriteTempFile(path, backup.content);
    if (!r) return r;
    std::string preserved;
    if (keep) {
        // Without content in hand there is nothing to copy, so an unreadable file goes to
        // PreserveCorrupt instead.
        const StorageResult kept = current.result ? KeepCorruptCopy(path, current.content) : PreserveCorrupt(path);
        if (!kept) return kept;  // keep what we could not use; it may still hold something worth having
        preserved = kept.preservedCopy;
        LogWarning("[SaveFile] " + path + " could not be used (" + reason + "); kept as " + preserved +
                   " before restoring the backup");
    }
    r = CommitTempFile(path);
    r.preservedCopy = preserved;
    return r;
}

bool SaveFile::LostBesideBackup(const SaveSettings& settings) {
    StoredValues values;
    const StorageResult r = ReadValues(settings.ResolvedPath(), values);
    return LostBesideBackup(settings, r, values);
}

bool SaveFile::LostBesideBackup(const SaveSettings& settings, const StorageResult& read, const StoredValues& values) {
    // Only a file that is missing or decodes to no values can count as lost. A damaged one gives
    // false before the backup is read; Save and Restore deal with that case.
    if (!(read.ok() && values.empty()) && read.status != StorageStatus::NotFound) return false;
    StoredValues backup;
    return ReadValues(settings.BackupPath(), backup).ok() && !backup.empty();
}

StorageResult SaveFile::DeleteFile(const SaveSettings& settings) {
    const std::string path = settings.ResolvedPath();
    ::unlink((path + ".tmp").c_str());
    // ENOENT already is the wanted end state, so only other errors are returned.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return ResultFromErrno(errno, false, "delete " + path);
    return {};
}

}  // namespace engine
