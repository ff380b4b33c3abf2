#pragma once
// Typed values under string keys in the save file, with a backup after every write. Never
// fails towards the caller: a failed write is logged, a failed read gives the default after
// at most one restore of the backup and one retry.
#include <string>

#include "engine/storage/SaveFile.h"
#include "engine/storage/StorageError.h"

namespace Amberlane::Controller {

class SaveManager {
public:
    SaveManager() = delete;

    template <engine::SaveValueType T>
    static void Save(const std::string& key, const T& value) {
        Save(key, value, DefaultSettings());
    }
    template <engine::SaveValueType T>
    static void Save(const std::string& key, const T& value, const engine::SaveSettings& settings) {
        LogSaveFailure(key, Write(key, engine::StoredValue(value), settings));
    }

    template <engine::SaveValueType T>
    static T Load(const std::string& key, const T& defaultValue) {
        return Load(key, defaultValue, DefaultSettings(), true);
    }
    template <engine::SaveValueType T>
    static T Load(const std::string& key, const T& defaultValue, const engine::SaveSettings& settings,
                  bool allowRestoreBackup) {
        T value = defaultValue;
        const engine::StorageResult r = TryLoad(key, value, settings);
        if (r.ok()) return value;
        LogLoadFailure(key, r);
        if (!allowRestoreBackup) {
            LogRetryFailed();
            return defaultValue;
        }
        if (RestoreBackup(DefaultSettings().path)) return Load(key, defaultValue, settings, false);
        return defaultValue;
    }

    // A fresh copy of the save file's defaults, built for each call.
    static engine::SaveSettings DefaultSettings() { return {}; }
    // The options file; nothing in the game writes it.
    static engine::SaveSettings GetOptionsSettings() { return {"Save/optios.sav"}; }

    // Removes the save file and its backup, which would otherwise bring it back.
    static void DeleteData();
    static void CreateBackup(const std::string& filePath);
    static bool RestoreBackup(const std::string& filePath);

    // Whether the last write of a value to the save file failed (until one succeeds), so the
    // player can be told. The failure belongs to the file: another data folder starts clean.
    static bool LastWriteFailed() { return !failedFile_.empty() && failedFile_ == DefaultSettings().ResolvedPath(); }

private:
    // The value and then the backup of the default file; the first failure is returned.
    static engine::StorageResult Write(const std::string& key, const engine::StoredValue& value,
                                       const engine::SaveSettings& settings);

    // Reads the key into value; a missing key is written with the value it holds (the
    // default) through Save. Only failures of the read itself come back.
    template <engine::SaveValueType T>
    static engine::StorageResult TryLoad(const std::string& key, T& value, const engine::SaveSettings& settings) {
        RestoreLostFile();
        bool exists = false;
        engine::StorageResult r = engine::SaveFile::HasKey(settings, key, exists);
        if (!r) return r;
        if (!exists) {
            Save(key, value, settings);
            return {};
        }
        // The file is sound, so a failure here is a value of another type: keep the default.
        T read = value;
        if (engine::SaveFile::Load(settings, key, read)) value = read;
        return {};
    }

    // A default file that is missing or empty beside a backup that holds values has lost them
    // (a kill, a hand edit): the backup comes back before a default is written over both.
    static void RestoreLostFile();

    static inline std::string failedFile_;  // the save file whose last write failed

    static void LogSaveFailure(const std::string& key, const engine::StorageResult& r);
    static void LogLoadFailure(const std::string& key, const engine::StorageResult& r);
    static void LogRetryFailed();
};

}  // namespace Amberlane::Controller
