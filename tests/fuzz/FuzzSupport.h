#pragma once
// What every fuzz target shares: a quiet log that keeps no history between inputs, and a
// private data folder so nothing a target writes lands in the player's.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"

namespace fuzz {

inline void QuietLog() {
    engine::EngineLog::EnableStderr(false);
}

// Called after every input: the log's history would otherwise grow for the whole run.
inline void EndInput() {
    engine::EngineLog::ClearHistory();
}

// A fresh folder under the system's temporary folder, made once per process.
inline const std::string& DataDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gallery-fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        std::string path = made ? made : std::filesystem::temp_directory_path().string();
        setenv("GALLERY_DATA_DIR", path.c_str(), 1);
        return path;
    }();
    return dir;
}

}  // namespace fuzz
