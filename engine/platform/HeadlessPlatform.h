#pragma once
// No window, a fixed 1/60 s step, input injected by scripts and tests, and optional drawing
// in software into a plain surface (no video driver at all).
#include "engine/platform/Platform.h"

struct SDL_Surface;

namespace engine {

class HeadlessPlatform : public Platform {
public:
    static constexpr float kStep = 1.f / 60.f;
    ~HeadlessPlatform() override;
    bool Init(const PlatformConfig& config) override;
    bool PollEvents() override { return true; }
    float NextFrameDelta() override { return kStep; }
    SDL_Renderer* renderer() const override { return renderer_; }
    bool headless() const override { return true; }
    void Shutdown() override;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
