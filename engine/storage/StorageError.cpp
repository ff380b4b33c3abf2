/*
 * Turns a status into the short words used in log lines.
 */
#include "engine/storage/StorageError.h"

namespace engine {

const char* StorageStatusName(StorageStatus status) {
    switch (status) {
        case StorageStatus::Ok: return "ok";
        case StorageStatus::NotFound: return "not found";
        case StorageStatus::IoError: return "input/output error";
        case StorageStatus::PermissionDenied: return "permission denied";
        case StorageStatus::FormatError: return "format error";
        case StorageStatus::Other: return "other error";
    }
    // Reached only by a value outside the enum's names, since each of those returns above.
    return "other error";
}

}  // namespace engine
