#pragma once
// Where the player's files live: the --data-dir override, else GALLERY_DATA_DIR, else SDL's
// preference path for the game. The folder is created when missing.
#include <string>

namespace engine {

// Empty clears the override.
void SetDataDirectoryOverride(const std::string& dir);

// The folder, without a trailing slash. A folder that cannot be created is logged as an
// error and still returned, so writes into it report their own failure.
std::string DataDirectory();

// relative joined onto DataDirectory(); an absolute path is returned as it is.
std::string DataPath(const std::string& relative);

}  // namespace engine
