/*
 * Draws recorded boxes with bare SDL calls and times them, as a baseline for the engine's own
 * drawing. Draw fetches one texture per rounded box size from a cache that TextureOf fills on
 * demand, and MedianMicros draws once untimed to fill it before sampling. StatsOf reduces the
 * samples to median, 95th percentile and maximum.
 */
#include "Floor.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace bench {

Floor::~Floor() {
    // SDL textures belong to their renderer, so this must run before the renderer is destroyed.
    for (auto& [_, t] : textures_) SDL_DestroyTexture(t);
}

SDL_Texture* Floor::TextureOf(int w, int h) {
    auto& slot = textures_[{w, h}];
    // A texture that could not be made leaves a null slot, so the next call for that size tries
    // again.
    if (slot) return slot;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    // A one-pixel rim stays clear: a 10 by 6 box gets an 8 by 4 opaque middle.
    const SDL_Rect inner{1, 1, std::max(1, w - 2), std::max(1, h - 2)};
    SDL_FillRect(s, &inner, 0xFF8A6F5Au);
    slot = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (slot) SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    return slot;
}

void Floor::Draw(const std::vector<engine::DrawnBox>& boxes) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const auto& b : boxes) {
        const int w = std::clamp(int(std::lround(b.w)), 1, 4096), h = std::clamp(int(std::lround(b.h)), 1, 4096);
        const SDL_Rect dst{int(std::lround(b.x)), int(std::lround(b.y)), w, h};
        SDL_RenderCopy(renderer_, TextureOf(w, h), nullptr, &dst);
    }
    // SDL may queue draw commands; flushing hands them to the driver within the time being
    // measured.
    SDL_RenderFlush(renderer_);
}

double Floor::MedianMicros(const std::vector<engine::DrawnBox>& boxes, int frames) {
    Draw(boxes);  // makes the textures
    std::vector<double> times;
    times.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Draw(boxes);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return StatsOf(std::move(times)).median;
}

FrameStats StatsOf(std::vector<double> samples) {
    FrameStats s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    // With an even count this is the upper of the two middle samples: index 2 of 4.
    s.median = samples[samples.size() / 2];
    // Nearest rank: 50 samples give ceil(47.5) = 48, hence index 47.
    s.p95 = samples[std::min(samples.size() - 1, size_t(std::ceil(0.95 * double(samples.size()))) - 1)];
    s.max = samples.back();
    return s;
}

}  // namespace bench
