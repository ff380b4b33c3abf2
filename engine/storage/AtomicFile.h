#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to PATH.tmp, is flushed to
// disk and renamed over PATH, so a crash or power loss leaves the old file or the new one.
#include <functional>
#include <string>

#include "engine/storage/StorageError.h"

namespace engine {

struct FileContent {
    StorageResult result;  // NotFound when the file does not exist
    std::string content;
};

FileContent ReadFile(const std::string& path);

// Atomic replace of path. A stale PATH.tmp left by an earlier crash is replaced.
StorageResult WriteFileAtomic(const std::string& path, const std::string& bytes);

// The two halves of WriteFileAtomic, public so tests can stop between them like a crash does.
StorageResult WriteTempFile(const std::string& path, const std::string& bytes);  // PATH.tmp, synced
StorageResult CommitTempFile(const std::string& path);  // rename PATH.tmp over PATH, sync the folder

// The steps of one atomic write, in order. A write cut before a step has done every step
// before it and none after it: what a kill of the process at that moment leaves on disk.
enum class WriteStep { CreateTemp, SyncTemp, Rename, SyncFolder };
const char* WriteStepName(WriteStep step);

// Fault injection for tests: asked before each step of every atomic write (and before the
// rename and folder sync that keep a damaged file aside); true cuts the write there. A cut write returns IoError and leaves what it has done as it is (a dead
// process cleans nothing up). An empty function, the default, cuts nothing.
using WriteCut = std::function<bool(WriteStep step, const std::string& path)>;
void SetWriteCut(WriteCut cut);

// Moves a damaged file aside as PATH.corrupt-<unix time> (adding -1, -2, ... rather than
// replacing an earlier copy). On success the new path is in preservedCopy.
StorageResult PreserveCorrupt(const std::string& path);
// The same name for a copy of bytes (the damaged file as read), written atomically while the
// file itself stays where it is: a caller that replaces it next never leaves it missing.
StorageResult KeepCorruptCopy(const std::string& path, const std::string& bytes);

// mkdir -p for the folder that holds path.
StorageResult CreateParentDirectories(const std::string& path);

// Maps an errno value to a status. ENOENT is NotFound only for reads: a write that finds no
// folder is an IoError.
StorageStatus StatusFromErrno(int error, bool reading);
StorageResult ResultFromErrno(int error, bool reading, const std::string& what);

}  // namespace engine
