#include "engine/base/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    if (std::filesystem::is_directory("assets/scenes", ec)) return root = std::filesystem::absolute("assets").string();
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path exe(base);
        SDL_free(base);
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

bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace engine
