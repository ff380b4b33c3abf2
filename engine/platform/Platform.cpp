#include "engine/platform/Platform.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> CreatePlatform(bool window) {
    if (window) return std::make_unique<SdlPlatform>();
    return std::make_unique<HeadlessPlatform>();
}

}  // namespace engine
