#pragma once
// A texture owned by the drawing code and known to ReleaseRenderer, which destroys it while
// its renderer is still alive and leaves this empty (the owner then makes a new one).
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TrackedTexture {
public:
    TrackedTexture(SDL_Renderer* renderer, SDL_Texture* texture);
    ~TrackedTexture();
    TrackedTexture(const TrackedTexture&) = delete;
    TrackedTexture& operator=(const TrackedTexture&) = delete;

    SDL_Texture* get() const { return texture_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Destroys every tracked texture of `renderer`; returns how many.
    static int ReleaseAll(SDL_Renderer* renderer);
    static int LiveCount();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
};

}  // namespace engine
