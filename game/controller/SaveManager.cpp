/*
 * Moves values between memory and the save files and keeps a backup of the default file. A save
 * waits in pending_ while a batch is open; otherwise it goes to Write, which brings back a lost
 * default file, saves, then renews the backup. A load goes through Find, which prefers waiting
 * values to the file. The batch counter, the waiting values and the failed path are static, so all
 * callers share them.
 */
#include "game/controller/SaveManager.h"

#include "engine/base/Log.h"

namespace Amberlane::Controller {

engine::StorageResult SaveManager::Write(const engine::StoredValues& values, const engine::SaveSettings& settings) {
    // Has to precede the save: once new values stand in the file it no longer looks lost, and the
    // backup step would replace the good backup with them.
    RestoreLostFile();
    engine::StorageResult r = engine::SaveFile::Save(settings, values);
    // The backup always follows the default file, whichever file was written.
    if (r) r = engine::SaveFile::Backup(DefaultSettings());
    // By now r covers both steps. A failed save skips the backup, leaving the previous one in
    // place, and a failed backup counts as a failed write even though the values were saved.
    if (r) failedFile_.clear();
    else failedFile_ = DefaultSettings().ResolvedPath();
    return r;
}

bool SaveManager::Defer(const std::string& key, const engine::StoredValue& value,
                        const engine::SaveSettings& settings) {
    // False tells Save to write at once.
    if (openBatches_ == 0) return false;
    // Keyed by resolved path, so saves through different settings objects for the same file share
    // one write, and each further file gets its own.
    Pending& file = pending_[settings.ResolvedPath()];
    file.settings = settings;
    // A key saved twice in a batch keeps its last value.
    file.values[key] = value;
    return true;
}

SaveManager::Batch::Batch() { ++openBatches_; }

SaveManager::Batch::~Batch() {
    // With two nested batches the inner end takes the count from 2 to 1 and returns; the outer one
    // reaches 0 and writes.
    if (--openBatches_ > 0) return;
    // Taken first: a failure's log line may run code that saves again.
    std::map<std::string, Pending> files = std::move(pending_);
    // A moved-from map is valid but its content isn't specified, so it is emptied explicitly.
    pending_.clear();
    for (const auto& [path, file] : files) {
        std::string keys;
        // Joins the keys with commas, so that one log line names everything a failed write held.
        for (const auto& [key, value] : file.values) keys += (keys.empty() ? "" : ", ") + key;
        LogSaveFailure(keys, Write(file.values, file.settings));
    }
}

engine::StorageResult SaveManager::Find(const std::string& key, const engine::SaveSettings& settings,
                                        engine::StoredValue& out, bool& exists) {
    exists = false;
    const std::string path = settings.ResolvedPath();
    // Values waiting in a batch are newer than the file, so they answer first and the file isn't
    // read.
    if (const auto file = pending_.find(path); file != pending_.end())
        if (const auto it = file->second.values.find(key); it != file->second.values.end()) {
            out = it->second;
            exists = true;
            return {};
        }
    engine::StoredValues values;
    engine::StorageResult r;
    if (path == DefaultSettings().ResolvedPath()) {
        // One read answers both whether the file was lost and what it holds.
        r = engine::SaveFile::ReadAll(settings, values);
        // After a restore the first read is out of date, so the file is read once more.
        if (RestoreLostFile(r, values)) r = engine::SaveFile::ReadAll(settings, values);
    } else {
        // Reading another file says nothing about the default one, which therefore gets its own
        // check.
        RestoreLostFile();
        r = engine::SaveFile::ReadAll(settings, values);
    }
    // No file yet isn't a failure: exists stays false, and TryLoad then saves the default value.
    if (r.status == engine::StorageStatus::NotFound) return {};
    if (!r) return r;
    if (const auto it = values.find(key); it != values.end()) {
        out = it->second;
        exists = true;
    }
    return r;
}

void SaveManager::RestoreLostFile() {
    engine::StoredValues values;
    const engine::StorageResult r = engine::SaveFile::ReadAll(DefaultSettings(), values);
    RestoreLostFile(r, values);
}

// Judges the read it is given, so a caller that has just read the file needn't read it again for
// the check.
bool SaveManager::RestoreLostFile(const engine::StorageResult& read, const engine::StoredValues& values) {
    const engine::SaveSettings settings = DefaultSettings();
    if (!engine::SaveFile::LostBesideBackup(settings, read, values)) return false;
    engine::LogWarning("[SaveManager] The file at path: " + settings.ResolvedPath() +
                       " is missing or empty while its backup is not; restoring the backup.");
    // The result isn't looked at: true means only that a restore was tried, and Find reads the
    // file again either way.
    RestoreBackup(settings.path);
    return true;
}

void SaveManager::LogSaveFailure(const std::string& key, const engine::StorageResult& r) {
    switch (r.status) {
        // Success is silent, so callers pass on each result without testing it.
        case engine::StorageStatus::Ok: return;
        case engine::StorageStatus::IoError:
            engine::LogError(
                "[SaveManager] The file is open elsewhere or there is not enough storage space. Type: save, Key: " + key);
            return;
        case engine::StorageStatus::PermissionDenied:
            engine::LogError("[SaveManager] Could not save as you do not have the required permissions. Type: save, Key: " +
                             key);
            return;
        default:
            engine::LogError("[SaveManager] Could not save as something went wrong. Type: save, Key: " + key +
                             ", error: " + r.detail);
    }
}

void SaveManager::LogLoadFailure(const std::string& key, const engine::StorageResult& r) {
    switch (r.status) {
        case engine::StorageStatus::Ok: return;
        case engine::StorageStatus::IoError:
            engine::LogError(
                "[SaveManager] The file is open elsewhere or there is not enough storage space. Type: load, Key: " + key);
            return;
        case engine::StorageStatus::PermissionDenied:
            engine::LogError("[SaveManager] Could not load as you do not have the required permissions. Type: load, Key: " +
                             key);
            return;
        default:
            engine::LogError("[SaveManager] Could not load as something went wrong. Type: load, Key: " + key +
                             ", error: " + r.detail);
    }
}

// Load ends here when restoring isn't allowed, as on its own retry; that flag keeps restore and
// retry from going round in a loop.
void SaveManager::LogRetryFailed() {
    engine::LogError("[SaveManager] Error occurred when trying to load file at path: " +
                     DefaultSettings().ResolvedPath() + " and backup did not work.");
}

void SaveManager::DeleteData() {
    const engine::SaveSettings settings = DefaultSettings();
    // Otherwise the end of an open batch would write the deleted values back. Values waiting for
    // other files stay.
    pending_.erase(settings.ResolvedPath());
    // The backup first: a file left without it is still the whole save.
    engine::StorageResult r = engine::SaveFile::DeleteFile({settings.BackupPath()});
    // Skipped when the backup couldn't be deleted: a backup left alone would make the file look
    // lost, and the next access would restore it.
    if (r) r = engine::SaveFile::DeleteFile(settings);
    if (!r) engine::LogError("[SaveManager] Could not delete the save file: " + r.detail);
}

void SaveManager::CreateBackup(const std::string& filePath) {
    const engine::StorageResult r = engine::SaveFile::Backup({filePath});
    // Having no file to back up is normal before the first save, so it isn't logged.
    if (!r && r.status != engine::StorageStatus::NotFound)
        engine::LogWarning("[SaveManager] Could not back up " + filePath + ": " + r.detail);
}

bool SaveManager::RestoreBackup(const std::string& filePath) {
    const engine::StorageResult r = engine::SaveFile::Restore({filePath});
    // Whatever the reason for the failure, false makes Load give up and return the default.
    if (!r) {
        engine::LogWarning("[SaveManager] Backup could not be restored as no backup exists.");
        return false;
    }
    engine::LogInfo("[SaveManager] Backup restored.");
    // Renews the backup from the restored file. A failure here is at most logged, and the restore
    // still counts as done.
    CreateBackup(filePath);
    return true;
}

}  // namespace Amberlane::Controller
