#pragma once
// Stored preferences: small typed values in one JSON file in the data directory.
// Every write of the file is atomic (temp file, flush, rename). The file form is the tagged
// one of StoredValue.h, so an int and a float stay apart. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/StorageError.h"
#include "engine/storage/StoredValue.h"

namespace engine {

class Preferences {
public:
    Preferences();
    ~Preferences();  // flushes pending changes
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The process-wide store used by the game. Open() points it at a file; until then it is
    // an in-memory store that Flush() cannot write. It is never destroyed, so the app
    // flushes at quit whatever a failed write left pending.
    static Preferences& Instance();

    // Changes made while a batch is open reach the file in one atomic write when the
    // outermost batch ends, so a crash leaves all of them or none. Batches nest; inside one,
    // Set/Delete and Flush() leave the write to its end. Keep one on the stack only.
    class Batch {
    public:
        // `what` names the changes in the error line of a failed write ("the pass of level 15").
        explicit Batch(std::string what = {}, Preferences& prefs = Instance());
        ~Batch();  // Commit() unless done
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now. The outermost one writes the file and returns how that went; a
        // failed write keeps every change in memory for the next flush and logs an error line
        // naming `what`. An inner batch leaves the write to the outermost and returns Ok.
        StorageResult Commit();

    private:
        Preferences& prefs_;
        std::string what_;
        bool open_ = true;
    };

    // Loads path. Every write also refreshes a backup beside it (NAME.bak), and a file that is
    // missing or empty beside a backup that holds values is restored from it. A file that
    // cannot be parsed (or read) is kept aside as NAME.corrupt-<time> and logged once; with a
    // sound backup the store restores it (Ok, preservedCopy set), else it is reported through
    // the result (FormatError with preservedCopy for a damaged one) and the store starts empty.
    StorageResult Open(const std::string& path);
    const std::string& Path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    // Keeps a copy of the file as it is on disk now beside it (NAME.corrupt-<time>), for a
    // caller that finds values in it it cannot use; the store itself is unchanged.
    StorageResult KeepCopyAside() const;
    // True from a failed write of the file until one succeeds.
    bool WriteFailing() const;

    // A value stored with another type: int and float convert (float to int truncates toward
    // zero), a string or a missing key gives fallback.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // Every value held now, with its type.
    StoredValues Values() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file now if anything changed; outside a batch every Set/Delete does this at
    // once. A failure keeps the values in memory, is logged as one warning (not again until a
    // write succeeds) and is retried by the next flush. Inside a batch it waits for its end.
    StorageResult Flush();

    // Drops everything in memory and forgets the file, writing nothing (tests).
    void Reset();

private:
    struct Impl;
    Impl& impl() const;
    void Changed();  // marks dirty, flushes unless a batch is open
    // The write behind Flush() and a batch's end; `what` empty logs the quiet warning.
    StorageResult Write(const std::string& what);
    std::string path_;
    int openBatches_ = 0;  // survives Reset(): a batch is a scope, not stored data
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
