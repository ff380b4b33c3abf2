#pragma once
// Where content lives: GALLERY_ASSETS, else ./assets, else assets beside the executable.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string AssetRoot();
void SetAssetRoot(std::string root);
std::string AssetPath(std::string_view relative);
bool AssetExists(std::string_view relative);
// True when a path read from data stays inside the assets folder: relative, naming a file,
// and never climbing out with "..".
bool IsInsideAssets(std::string_view relative);
// Reads a whole text file; false when it can't be read or is a folder.
bool ReadTextFile(const std::string& path, std::string& out);
// As above, refusing more than maxBytes; `why` says what stopped it.
bool ReadTextFile(const std::string& path, std::string& out, size_t maxBytes, std::string& why);

}  // namespace engine
