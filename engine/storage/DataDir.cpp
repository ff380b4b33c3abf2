/*
 * Picks the folder for the player's files and turns relative names into paths inside it. DataPath
 * calls DataDirectory, which runs Chosen again each time, so a new override takes effect from the
 * next call, while paths handed out earlier keep the old folder.
 */
#include "engine/storage/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::string& Override() {
    static std::string dir;
    return dir;
}

std::string Chosen() {
    if (!Override().empty()) return Override();
    if (const char* env = std::getenv("GALLERY_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("Amberlane", "gallery")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    LogError(std::string("[Storage] no preference path (") + SDL_GetError() + "); using the current folder");
    return ".";
}

}  // namespace

void SetDataDirectoryOverride(const std::string& dir) { Override() = dir; }

std::string DataDirectory() {
    // Only surplus slashes go: "/data//" becomes "/data", while "/" keeps its one character
    // because the size check stops the loop.
    std::string dir = Chosen();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    static std::string reported;  // one line per folder, not one per call
    if (ec && reported != dir) {
        LogError("[Storage] could not create the data folder " + dir + ": " + ec.message());
        reported = dir;
    }
    return dir;
}

std::string DataPath(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    return DataDirectory() + "/" + relative;
}

}  // namespace engine
