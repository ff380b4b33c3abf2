/*
 * Reads the renderer's pixels into a temporary surface and saves it as a PNG, with WriteLastFrame
 * redrawing first where a window needs it.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

bool WriteLastFrame(SDL_Renderer* renderer, const std::string& path) {
    // Headless runs, and calls made with no platform, read the pixels as they are.
    if (Platform* p = App::platform(); p && !p->headless()) World::Instance().RenderOnly();
    return WriteScreenshot(renderer, path);
}

SDL_Surface* ReadPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    // The size is in output pixels, and an empty output counts as failure.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        // The caller owns only a surface it receives, so a failed read frees it here.
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* s = ReadPixels(renderer);
    if (!s) {
        LogError("[Screenshot] Can't read the picture: " + std::string(SDL_GetError()));
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) LogError("[Screenshot] Can't write \"" + path + "\": " + SDL_GetError());
    else LogInfo("[Screenshot] Wrote " + path);
    // Freed whether or not the save worked.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
