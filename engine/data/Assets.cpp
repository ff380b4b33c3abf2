/*
 * Joins relative content names to a root folder that is looked up again on every call.
 */
#include "engine/data/Assets.h"

#include <cstdlib>

namespace engine {

std::string AssetRoot() {
    const char* env = std::getenv("GALLERY_ASSETS");
    // An empty variable counts as unset.
    if (env && *env) return env;
    return "assets";
}

std::string AssetPath(std::string_view relative) {
    std::string path = AssetRoot();
    if (!path.empty() && path.back() != '/') path += '/';
    path += relative;
    return path;
}

}  // namespace engine
