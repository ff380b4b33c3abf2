/*
 * Keeps typed values in a map in memory and mirrors them to one file and its backup. Open fills
 * the map, from the backup when the file gives nothing usable, and the getters read only the map.
 * Setters and deletes go through Changed, which sets the dirty flag and, with a path and no open
 * batch, flushes at once. Flush, the end of the outermost batch, Open and the destructor all save
 * through Write, which clears the dirty flag only after the file is written, so a failed write is
 * retried later.
 */
#include "engine/storage/Preferences.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredValue.h"

namespace engine {

// Reset replaces this whole object, so a field added here starts afresh with each Open. The two
// warned flags only limit log lines; dirty and mustPreserve decide whether and how Write touches
// the file.
struct Preferences::Impl {
    StoredValues values;
    bool dirty = false;
    bool warnedFlush = false;    // one warning per run of failed flushes
    bool mustPreserve = false;   // a file we could not load is still in the way of the first write
    bool warnedBackup = false;   // the backup could not be written (said once until it can)
};

Preferences::Preferences() : impl_(std::make_unique<Impl>()) {}

// Calls Write rather than Flush, so changes are written even if the batch count is above zero.
Preferences::~Preferences() {
    if (impl_->dirty && !path_.empty()) Write({});
}

Preferences& Preferences::Instance() {
    // Never destroyed: a flush during static teardown could outlive the log.
    static Preferences* instance = new Preferences;
    return *instance;
}

Preferences::Impl& Preferences::impl() const { return *impl_; }

StorageResult Preferences::Open(const std::string& path) {
    Impl& s = impl();
    if (s.dirty && !path_.empty()) Write({});  // pending changes belong to the old file
    Reset();
    path_ = path;

    const FileContent file = ReadFile(path);
    StorageResult result = file.result;
    std::string error;
    if (result.ok()) {
        if (DecodeStoredValues(file.content, s.values, error)) {
            // A decoded file with at least one value ends the load here. A valid object without
            // members, {}, goes on to the backup with an Ok status; a file of zero bytes is not
            // valid JSON and counts as damaged.
            if (!s.values.empty()) return {};
        } else {
            result.status = StorageStatus::FormatError;
            result.detail = error;
        }
    }

    // Missing, empty or unusable: the backup, when it holds anything, is the progress.
    StoredValues backup;
    const FileContent saved = ReadFile(BackupPath());
    const bool backupSound = saved.result.ok() && DecodeStoredValues(saved.content, backup, error);
    const bool missing = result.status == StorageStatus::NotFound || result.ok();
    if (missing) {
        if (!backupSound || backup.empty()) return {};
        s.values = std::move(backup);
        LogWarning("[Preferences] " + path + (result.ok() ? " is empty" : " is missing") +
                   "; restoring its backup " + BackupPath());
        s.dirty = true;
        Write({});
        return {};
    }

    // A readable damaged file is copied aside and stays until the restored one replaces it.
    const bool restore = backupSound;
    // An unreadable file has no content to copy, so PreserveCorrupt handles it, as it does when no
    // backup can take its place.
    const StorageResult kept =
        restore && file.result.ok() ? KeepCorruptCopy(path, file.content) : PreserveCorrupt(path);
    result.preservedCopy = kept.preservedCopy;
    s.mustPreserve = !kept.ok();
    const std::string what = result.status == StorageStatus::FormatError ? "is damaged" : "cannot be read";
    const std::string keptText = kept.ok() ? "kept as " + kept.preservedCopy
                                           : "could not be kept aside (" + kept.detail + ")";
    if (restore) {
        s.values = std::move(backup);
        LogError("[Preferences] " + path + " " + what + " (" + result.detail + "); " + keptText +
                 ", restoring its backup " + BackupPath());
        s.dirty = true;
        Write({});
        result.status = StorageStatus::Ok;
        return result;
    }
    // Later writes refresh BackupPath, so a backup that exists but cannot be used is first moved
    // out of their way.
    if (saved.result.status != StorageStatus::NotFound) PreserveCorrupt(BackupPath());  // as damaged as the file
    if (kept.ok()) {
        LogError("[Preferences] " + path + " " + what + " (" + result.detail + "); " + keptText +
                 ", starting with empty preferences");
    } else {
        LogError("[Preferences] " + path + " " + what + " (" + result.detail + ") and " + keptText +
                 "; starting with empty preferences, the file is left as it is until it can be");
    }
    return result;
}

namespace {

// Casting a float outside the int range is undefined in C++, so the ends are clamped first.
// INT_MAX becomes 2147483648 as a float, hence >=: that value gives 2147483647, while the next
// smaller float, 2147483520, is cast as it is.
int ToInt(float f, int fallback) {
    if (std::isnan(f)) return fallback;
    if (f >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (f <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

}  // namespace

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto it = impl().values.find(key);
    if (it == impl().values.end()) return fallback;
    const StoredValue& v = it->second;
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return ToInt(*f, fallback);
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return fallback;
}

// Ints beyond 16777216 may lose their last digits here, as a float has 24 bits of precision:
// 16777217 reads back as 16777216.
float Preferences::GetFloat(const std::string& key, float fallback) const {
    const auto it = impl().values.find(key);
    if (it == impl().values.end()) return fallback;
    const StoredValue& v = it->second;
    if (auto f = std::get_if<float>(&v)) return *f;
    if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
    return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = impl().values.find(key);
    if (it == impl().values.end()) return fallback;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Preferences::Changed() {
    impl().dirty = true;
    if (openBatches_ == 0 && !path_.empty()) Flush();
}

void Preferences::SetInt(const std::string& key, int value) {
    impl().values[key] = value;
    Changed();
}

void Preferences::SetFloat(const std::string& key, float value) {
    impl().values[key] = value;
    Changed();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    impl().values[key] = value;
    Changed();
}

StoredValues Preferences::Values() const { return impl().values; }

bool Preferences::HasKey(const std::string& key) const { return impl().values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    // Deleting a missing key is no change, so it neither sets dirty nor causes a write.
    if (impl().values.erase(key) == 0) return;
    Changed();
}

void Preferences::DeleteAll() {
    impl().values.clear();
    Changed();
}

StorageResult Preferences::Flush() {
    if (openBatches_ > 0) return {};
    return Write({});
}

StorageResult Preferences::Write(const std::string& what) {
    Impl& s = impl();
    if (path_.empty()) {
        StorageResult r;
        r.status = StorageStatus::Other;
        r.detail = "no preferences file is open";
        return r;
    }
    if (!s.dirty) return {};

    StorageResult r;
    if (s.mustPreserve) {
        // Never write over a file we could not load; move it aside first.
        r = PreserveCorrupt(path_);
        // NotFound means the file is already gone, so nothing stands in the way. Any other failure
        // stays in r, skips the write below and is reported like a failed write.
        if (r.ok() || r.status == StorageStatus::NotFound) {
            s.mustPreserve = false;
            if (r.ok()) LogInfo("[Preferences] kept the unreadable " + path_ + " as " + r.preservedCopy);
            r = {};
        }
    }
    const std::string bytes = EncodeStoredValues(s.values);
    if (r.ok()) r = WriteFileAtomic(path_, bytes);

    if (r.ok()) {
        s.dirty = false;
        // The backup follows every write; the file itself is safe even when it cannot.
        const StorageResult backup = WriteFileAtomic(BackupPath(), bytes);
        // A failed backup leaves r as Ok and dirty cleared, so the backup is tried again with the
        // next write of the file.
        if (!backup && !s.warnedBackup)
            LogWarning("[Preferences] could not write the backup " + BackupPath() + " (" +
                       StorageStatusName(backup.status) + ": " + backup.detail + ")");
        s.warnedBackup = !backup.ok();
        if (s.warnedFlush) LogInfo("[Preferences] " + path_ + " written again");
        s.warnedFlush = false;
        return r;
    }
    const std::string reason = std::string(" (") + StorageStatusName(r.status) + ": " + r.detail + ")";
    if (!what.empty()) {
        // Named changes matter on their own (a level's pass): say so every time.
        LogError("[Preferences] could not write " + what + " to " + path_ + reason +
                 "; it is kept in memory and written by the next flush that succeeds");
    } else if (!s.warnedFlush) {
        LogWarning("[Preferences] could not write " + path_ + reason +
                   "; the values stay in memory and the next flush tries again");
    }
    // Set after a named failure too, so the quiet flush failures that follow it add no second
    // line.
    s.warnedFlush = true;
    return r;
}

Preferences::Batch::Batch(std::string what, Preferences& prefs) : prefs_(prefs), what_(std::move(what)) {
    ++prefs_.openBatches_;
}

Preferences::Batch::~Batch() { Commit(); }

StorageResult Preferences::Batch::Commit() {
    // Lets the destructor run after an explicit Commit without lowering the count a second time.
    if (!open_) return {};
    open_ = false;
    // With two nested batches the count goes 2, 1, 0: the inner one returns at 1, and the outer
    // one writes at 0 under its own name, so the inner name goes unused.
    if (--prefs_.openBatches_ > 0) return {};
    return prefs_.Write(what_);
}

StorageResult Preferences::KeepCopyAside() const {
    if (path_.empty()) {
        StorageResult r;
        r.status = StorageStatus::Other;
        r.detail = "no preferences file is open";
        return r;
    }
    const FileContent file = ReadFile(path_);
    if (!file.result) return file.result;
    return KeepCorruptCopy(path_, file.content);
}

bool Preferences::WriteFailing() const { return impl().warnedFlush; }

void Preferences::Reset() {
    *impl_ = Impl{};
    path_.clear();
}

}  // namespace engine
