#pragma once
// Typed values under string keys in the save file, with a backup after every write. Never
// fails towards the caller: a failed write is logged, a failed read gives the default after
// at most one restore of the backup and one retry.
#include <map>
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
        if (!Defer(key, engine::StoredValue(value), settings))
            LogSaveFailure(key, Write({{key, engine::StoredValue(value)}}, settings));
    }

    // Values saved while one is alive reach their file in one write (and one backup) when the
    // outermost ends; loads meanwhile see them. A failed write is logged with its keys. Batches
    // nest; keep one on the stack only.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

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

    // Removes the save file and its backup, which would otherwise bring it back, and drops
    // what an open batch holds for it.
    static void DeleteData();
    static void CreateBackup(const std::string& filePath);
    static bool RestoreBackup(const std::string& filePath);

    // Whether the last write of a value to the save file failed (until one succeeds), so the
    // player can be told. The failure belongs to the file: another data folder starts clean.
    static bool LastWriteFailed() { return !failedFile_.empty() && failedFile_ == DefaultSettings().ResolvedPath(); }

private:
    // The values and then the backup of the default file; the first failure is returned.
    static engine::StorageResult Write(const engine::StoredValues& values, const engine::SaveSettings& settings);
    // Inside a batch: keeps the value for the batch's write (true).
    static bool Defer(const std::string& key, const engine::StoredValue& value, const engine::SaveSettings& settings);

    // Reads the key into value; a missing key is written with the value it holds (the
    // default) through Save. Only failures of the read itself come back.
    template <engine::SaveValueType T>
    static engine::StorageResult TryLoad(const std::string& key, T& value, const engine::SaveSettings& settings) {
        engine::StoredValue found;
        bool exists = false;
        const engine::StorageResult r = Find(key, settings, found, exists);
        if (!r) return r;
        if (!exists) {
            Save(key, value, settings);
            return {};
        }
        // A value of another type keeps the default.
        if (const T* read = std::get_if<T>(&found)) value = *read;
        return {};
    }
    // The key's value from one read of the file (or from an open batch), after a lost default
    // file has come back from its backup.
    static engine::StorageResult Find(const std::string& key, const engine::SaveSettings& settings,
                                      engine::StoredValue& out, bool& exists);

    // A default file that is missing or empty beside a backup that holds values has lost them
    // (a kill, a hand edit): the backup comes back before a default is written over both.
    static void RestoreLostFile();
    // The same for the default file as it was just read; true when a restore was tried.
    static bool RestoreLostFile(const engine::StorageResult& read, const engine::StoredValues& values);

    static inline std::string failedFile_;  // the save file whose last write failed
    struct Pending {
        engine::SaveSettings settings;
        engine::StoredValues values;
    };
    static inline int openBatches_ = 0;
    static inline std::map<std::string, Pending> pending_;  // by resolved path, while a batch is open

    static void LogSaveFailure(const std::string& key, const engine::StorageResult& r);
    static void LogLoadFailure(const std::string& key, const engine::StorageResult& r);
    static void LogRetryFailed();
};

}  // namespace Amberlane::Controller
