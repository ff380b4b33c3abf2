#pragma once
// The typed key/value save file: bool, int, float and string values kept with their type in
// one JSON file (the form of StoredValue.h), a whole-file backup beside it as PATH.bak, and
// every failure returned by kind. Each call reads the file afresh (once); writes are atomic.
//
// A damaged file (not parseable) makes HasKey/Load/Backup return FormatError and is never
// written over silently: Save and Restore first keep a copy as PATH.corrupt-<time>
// (preservedCopy in the result) and log a warning. Save then starts from the backup when that
// one is sound, so a damaged file does not cost the values the backup still holds.
#include <concepts>
#include <string>

#include "engine/storage/StorageError.h"
#include "engine/storage/StoredValue.h"

namespace engine {

inline constexpr const char* kDefaultSaveFile = "SaveFile.json";

struct SaveSettings {
    std::string path = kDefaultSaveFile;  // relative paths are inside the data directory
    std::string ResolvedPath() const;
    std::string BackupPath() const { return ResolvedPath() + ".bak"; }
};

template <class T>
concept SaveValueType = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> ||
                        std::same_as<T, std::string>;

class SaveFile {
public:
    // Writes value under key, keeping the other keys. Creates the folder if needed. A string
    // literal is stored as a string, never as a bool.
    static StorageResult Save(const SaveSettings& settings, const std::string& key, const StoredValue& value);
    // The same for several keys in one write.
    static StorageResult Save(const SaveSettings& settings, const StoredValues& changes);

    // NotFound when the file or the key is missing; FormatError when the file is damaged or
    // the key holds another type (then preservedCopy is empty and the file is fine). out is
    // left alone on failure.
    template <SaveValueType T>
    static StorageResult Load(const SaveSettings& settings, const std::string& key, T& out) {
        StoredValue value;
        StorageResult r = LoadValue(settings, key, value);
        if (r && !std::holds_alternative<T>(value)) r = TypeMismatch(key, value, StoredValue(T{}));
        if (r) out = std::get<T>(std::move(value));
        return r;
    }
    static StorageResult LoadValue(const SaveSettings& settings, const std::string& key, StoredValue& out);
    // Every key; a missing file is NotFound with none.
    static StorageResult LoadAll(const SaveSettings& settings, StoredValues& out);

    // A missing file holds no keys (Ok, false).
    static StorageResult HasKey(const SaveSettings& settings, const std::string& key, bool& exists);

    // Every value in one read of the file: NotFound (no values) when it is missing,
    // FormatError when it is damaged. For callers that ask several things of one state.
    static StorageResult ReadAll(const SaveSettings& settings, StoredValues& out);

    // Copies the file to PATH.bak. A missing file is NotFound and a damaged one FormatError;
    // both leave an earlier backup as it was.
    static StorageResult Backup(const SaveSettings& settings);
    // Replaces the file by PATH.bak byte for byte (NotFound when there is no backup). A file
    // that cannot be used is kept aside first; a kill during the restore leaves it or the
    // restored copy in place, never neither.
    static StorageResult Restore(const SaveSettings& settings);
    // True when the file is missing or holds no keys while its backup holds some: what a
    // kill or a hand edit leaves, never a state the store writes itself.
    static bool LostBesideBackup(const SaveSettings& settings);
    // The same for the file as ReadAll found it (`read` its result, `values` what it gave).
    static bool LostBesideBackup(const SaveSettings& settings, const StorageResult& read, const StoredValues& values);
    // Removes the file (a missing one is Ok). The backup stays.
    static StorageResult DeleteFile(const SaveSettings& settings);

private:
    static StorageResult TypeMismatch(const std::string& key, const StoredValue& found, const StoredValue& wanted);
};

}  // namespace engine
