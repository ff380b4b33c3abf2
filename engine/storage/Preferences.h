#pragma once
// Stored preferences: small typed values in one JSON file in the data directory.
// Every write of the file is atomic (temp file, flush, rename).
#include <optional>
#include <string>

#include "engine/storage/StorageError.h"

namespace engine {

class Preferences {
public:
    // The process-wide store used by the game. Open() points it at a file; until then it is
    // an in-memory store that Flush() cannot write.
    static Preferences& Instance();

    // Loads path. A file that cannot be parsed is moved aside as NAME.corrupt-<time>,
    // reported through the result, and the store starts empty.
    StorageResult Open(const std::string& path);
    const std::string& Path() const { return path_; }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file now. Writes also happen on their own a moment after a change
    // (see SetAutoFlush) and at shutdown.
    StorageResult Flush();
    void SetAutoFlush(bool on);  // default on: every Set/Delete flushes at once

    // Drops everything in memory and forgets the file (tests).
    void Reset();

private:
    struct Impl;
    Impl& impl() const;
    std::string path_;
};

}  // namespace engine
