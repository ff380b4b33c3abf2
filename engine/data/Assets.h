#pragma once
// Where the game's content lives on disk. GALLERY_ASSETS wins (tests and tools point it at
// the repository); otherwise "assets" in the working directory.
#include <string>
#include <string_view>

namespace engine {

std::string AssetRoot();
// AssetPath("data/LevelData.csv") -> "<root>/data/LevelData.csv".
std::string AssetPath(std::string_view relative);

}  // namespace engine
