#pragma once
#include <string>

namespace engine {

// How a storage operation went. Failures carry a kind so the caller can decide.
enum class StorageStatus { Ok, NotFound, IoError, PermissionDenied, FormatError, Other };

const char* StorageStatusName(StorageStatus status);

struct StorageResult {
    StorageStatus status = StorageStatus::Ok;
    std::string detail;        // human-readable reason (OS message, parse error)
    std::string preservedCopy; // path of a damaged file kept aside, if any
    bool ok() const { return status == StorageStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

}  // namespace engine
