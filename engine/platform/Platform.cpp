/*
 * Keeps the list that leads from a software renderer to the pixels it draws into, and creates the
 * chosen platform backend.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

namespace {
// Either surface or window is set, the other is null.
struct Target {
    SDL_Renderer* renderer;
    SDL_Surface* surface;
    SDL_Window* window;
};
std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}
void Set(Target t) {
    // Dropping the old entry first keeps one per renderer. A null renderer is not stored, so
    // looking it up finds nothing.
    ForgetSoftwareTarget(t.renderer);
    if (t.renderer) Targets().push_back(t);
}
}  // namespace

SDL_Surface* SoftwareTarget(SDL_Renderer* renderer) {
    for (const Target& t : Targets())
        if (t.renderer == renderer) return t.window ? SDL_GetWindowSurface(t.window) : t.surface;
    return nullptr;
}

void SetSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface) { Set({renderer, surface, nullptr}); }
void SetSoftwareWindow(SDL_Renderer* renderer, SDL_Window* window) { Set({renderer, nullptr, window}); }
void ForgetSoftwareTarget(SDL_Renderer* renderer) {
    std::erase_if(Targets(), [renderer](const Target& t) { return t.renderer == renderer; });
}

std::unique_ptr<Platform> CreatePlatform(bool window) {
    if (window) return std::make_unique<SdlPlatform>();
    return std::make_unique<HeadlessPlatform>();
}

}  // namespace engine
