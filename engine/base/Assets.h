#pragma once
// Where content lives: GALLERY_ASSETS, else ./assets, else assets beside the executable.
#include <string>
#include <string_view>

namespace engine {

std::string AssetRoot();
void SetAssetRoot(std::string root);
std::string AssetPath(std::string_view relative);
bool AssetExists(std::string_view relative);
// Reads a whole text file; false when it can't be read.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace engine
