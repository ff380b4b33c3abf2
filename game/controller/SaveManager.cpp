#include "game/controller/SaveManager.h"

#include "engine/base/Log.h"

namespace Amberlane::Controller {

engine::StorageResult SaveManager::Write(const std::string& key, const engine::StoredValue& value,
                                         const engine::SaveSettings& settings) {
    RestoreLostFile();
    engine::StorageResult r = engine::SaveFile::Save(settings, key, value);
    // The backup always follows the default file, whichever file was written.
    if (r) r = engine::SaveFile::Backup(DefaultSettings());
    if (r) failedFile_.clear();
    else failedFile_ = DefaultSettings().ResolvedPath();
    return r;
}

void SaveManager::RestoreLostFile() {
    const engine::SaveSettings settings = DefaultSettings();
    if (!engine::SaveFile::LostBesideBackup(settings)) return;
    engine::LogWarning("[SaveManager] The file at path: " + settings.ResolvedPath() +
                       " is missing or empty while its backup is not; restoring the backup.");
    RestoreBackup(settings.path);
}

void SaveManager::LogSaveFailure(const std::string& key, const engine::StorageResult& r) {
    switch (r.status) {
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

void SaveManager::LogRetryFailed() {
    engine::LogError("[SaveManager] Error occurred when trying to load file at path: " +
                     DefaultSettings().ResolvedPath() + " and backup did not work.");
}

void SaveManager::DeleteData() {
    const engine::SaveSettings settings = DefaultSettings();
    // The backup first: a file left without it is still the whole save.
    engine::StorageResult r = engine::SaveFile::DeleteFile({settings.BackupPath()});
    if (r) r = engine::SaveFile::DeleteFile(settings);
    if (!r) engine::LogError("[SaveManager] Could not delete the save file: " + r.detail);
}

void SaveManager::CreateBackup(const std::string& filePath) {
    const engine::StorageResult r = engine::SaveFile::Backup({filePath});
    if (!r && r.status != engine::StorageStatus::NotFound)
        engine::LogWarning("[SaveManager] Could not back up " + filePath + ": " + r.detail);
}

bool SaveManager::RestoreBackup(const std::string& filePath) {
    const engine::StorageResult r = engine::SaveFile::Restore({filePath});
    if (!r) {
        engine::LogWarning("[SaveManager] Backup could not be restored as no backup exists.");
        return false;
    }
    engine::LogInfo("[SaveManager] Backup restored.");
    CreateBackup(filePath);
    return true;
}

}  // namespace Amberlane::Controller
