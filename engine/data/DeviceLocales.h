#pragma once
#include <string>
#include <vector>

namespace engine {

// The device's preferred languages, most preferred first, as codes like "en-US" or "ja".
// Empty when the system doesn't say.
std::vector<std::string> DeviceLocales();

}  // namespace engine
