/*
 * Keeps a process-wide set of wrappers, so ReleaseAll can destroy one renderer's textures while
 * their owners still hold them. Construction enters the set and destruction leaves it. A released
 * wrapper stays in the set with null pointers, so its destructor doesn't destroy the texture
 * again.
 */
#include "engine/render/TrackedTexture.h"

#include <SDL.h>

#include <unordered_set>

namespace engine {

namespace {
std::unordered_set<TrackedTexture*>& Live() {
    static auto* live = new std::unordered_set<TrackedTexture*>;  // outlives every owner at exit
    return *live;
}
}  // namespace

TrackedTexture::TrackedTexture(SDL_Renderer* renderer, SDL_Texture* texture) : renderer_(renderer), texture_(texture) {
    Live().insert(this);
}

TrackedTexture::~TrackedTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    Live().erase(this);
}

int TrackedTexture::ReleaseAll(SDL_Renderer* renderer) {
    int n = 0;
    for (auto* t : Live())
        if (t->renderer_ == renderer && t->texture_) {
            SDL_DestroyTexture(t->texture_);
            t->texture_ = nullptr;
            t->renderer_ = nullptr;
            ++n;
        }
    return n;
}

int TrackedTexture::LiveCount() {
    int n = 0;
    for (auto* t : Live()) n += t->texture_ ? 1 : 0;
    return n;
}

}  // namespace engine
