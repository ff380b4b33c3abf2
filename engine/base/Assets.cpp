/*
 * Finds the assets folder once, builds paths under it and reads text files. The first AssetRoot
 * call that finds the stored root empty searches for it and keeps the answer, even the last
 * fallback, so later changes to the environment or working folder have no effect. SetAssetRoot
 * replaces the stored root, and an empty one makes the next call search again.
 */
#include "engine/base/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {
std::string& Root() {
    static std::string root;
    return root;
}
}  // namespace

std::string AssetRoot() {
    std::string& root = Root();
    if (!root.empty()) return root;
    if (const char* env = std::getenv("GALLERY_ASSETS"); env && *env) return root = env;
    std::error_code ec;
    // Asking for the scenes folder inside keeps an unrelated assets folder from being picked. The
    // absolute form still holds if the working folder changes later.
    if (std::filesystem::is_directory("assets/scenes", ec)) return root = std::filesystem::absolute("assets").string();
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path exe(base);
        SDL_free(base);
        // Climbs from the executable's folder so a build tree works too: from /a/build/bin it
        // tries that folder, then /a/build, then /a, and stops before the root.
        for (auto dir = exe; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::is_directory(dir / "assets" / "scenes", ec)) return root = (dir / "assets").string();
        if (std::filesystem::is_directory(exe / "assets", ec)) return root = (exe / "assets").string();
    }
    return root = "assets";
}

void SetAssetRoot(std::string root) { Root() = std::move(root); }

std::string AssetPath(std::string_view relative) {
    std::string path = AssetRoot();
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(relative);
}

bool AssetExists(std::string_view relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(AssetPath(relative), ec);
}

bool IsInsideAssets(std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return false;
    // Normalizing works on the text alone and folds inner steps: a/../b becomes b and passes,
    // while a/../../b becomes ../b and is refused below.
    const std::filesystem::path p = std::filesystem::path(relative).lexically_normal();
    if (p.empty() || p.has_root_path() || p == ".") return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// out changes only on success and why only on failure. A file of exactly maxBytes is accepted.
bool ReadTextFile(const std::string& path, std::string& out, size_t maxBytes, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    // Read in pieces so a device or a runaway file stops at the limit instead of filling memory.
    std::string text;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        const size_t got = size_t(in.gcount());
        if (text.size() + got > maxBytes) {
            why = "is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        text.append(buffer, got);
    }
    // Reaching the end also sets the fail bit, so only bad() tells a read error from a normal
    // finish.
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    out = std::move(text);
    return true;
}

bool ReadTextFile(const std::string& path, std::string& out) {
    std::string why;
    return ReadTextFile(path, out, std::string().max_size(), why);
}

}  // namespace engine
