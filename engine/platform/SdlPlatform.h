#pragma once
// The window backend: a resizable SDL window with a GPU renderer (software when there is no
// GPU), real input, a frame limiter and fullscreen on F11 or Alt+Enter.
//
// Screen size: Screen::width/height are the renderer's output in real pixels (the drawable
// size on HiDPI displays) and follow every resize. The camera scales the world by the screen
// height and the UI by Screen::ReferenceScale(), so a 1280x720 window shows the same picture
// as the 1920x1080 reference, only smaller; art is rasterised at the size it is shown.
// The window opens at 1280x720 unless --size names a size.
//
// While the window has lost focus (or is minimised) the game doesn't step: PollEvents waits
// for the focus to come back, and the time spent waiting isn't counted as frame time.
#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlPlatform : public Platform {
public:
    static constexpr int kWindowWidth = 1280, kWindowHeight = 720;
    static constexpr float kMaxDelta = 0.1f;  // a stall never becomes one huge step

    ~SdlPlatform() override;
    bool Init(const PlatformConfig& config) override;
    std::string initError() const override { return initError_; }
    // SDL's fallback drivers that draw into memory only: a window there is never seen.
    static bool ShowsNothing(const char* videoDriver);
    // Whether the system under devDir ("/dev") has a graphics device a GPU renderer could
    // use. Without one, GL would only be a software rasteriser: slower to start and to draw
    // than SDL's own software renderer. Always true where devices can't be looked at this way.
    static bool HasGraphicsDevice(const std::string& devDir = "/dev");
    bool PollEvents() override;
    float NextFrameDelta() override;
    void Present() override;
    SDL_Renderer* renderer() const override { return renderer_; }
    bool headless() const override { return false; }
    void SetTargetFrameRate(int fps) override { targetFps_ = fps; }
    void Shutdown() override;

    // Mouse points (window points, origin upper left) -> screen pixels (origin lower left).
    static Vec2 WindowPointToScreen(float x, float y, Vec2 windowPoints, Vec2 pixels);
    // Touch coordinates (0..1 of the window, origin upper left) -> screen pixels.
    static Vec2 TouchToScreen(float x, float y, Vec2 pixels);

    bool paused() const { return paused_; }
    bool vsync() const { return vsync_; }

private:
    bool HandleEvent(const SDL_Event& e);  // false on quit
    void UpdateScreenSize();
    void ToggleFullscreen();
    Vec2 MouseToScreen(int x, int y) const;

    std::string initError_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool fixedStep_ = false;
    bool paused_ = false;
    bool minimised_ = false;
    int targetFps_ = 60;
    uint64_t lastFrame_ = 0;
    float windowW_ = 1, windowH_ = 1;  // window points, for mouse coordinates
    int pixelsW_ = 1, pixelsH_ = 1;    // drawable pixels
};

}  // namespace engine
