/*
 * Sets up and tears down optional drawing into a memory surface, registered so that drawing code
 * can reach its pixels. A failure here only costs the picture: Init still returns true.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

HeadlessPlatform::~HeadlessPlatform() { Shutdown(); }

bool HeadlessPlatform::Init(const PlatformConfig& config) {
    if (!config.draw) return true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        LogError(std::string("[Headless] Can't make a drawing surface: ") + SDL_GetError());
        return true;  // run without drawing
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) LogError(std::string("[Headless] Can't make a software renderer: ") + SDL_GetError());
    SetSoftwareTarget(renderer_, surface_);
    return true;
}

void HeadlessPlatform::Shutdown() {
    ForgetSoftwareTarget(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // The renderer draws into this surface, so it goes first. Clearing both pointers lets the
    // destructor repeat an explicit Shutdown.
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

}  // namespace engine
