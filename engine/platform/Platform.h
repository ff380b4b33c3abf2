#pragma once
// A platform runs frames for the world: it gathers input, tells the frame's length and shows
// the picture. Two implementations: the SDL window and the headless runner.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct PlatformConfig {
    int width = 1920;
    int height = 1080;
    bool sizeGiven = false;  // window: open at width x height, else at its own default size
    bool draw = true;        // headless: draw in software (for screenshots)
    bool fixedStep = false;  // window: every frame is 1/60 s of game time, paced to it
    std::string title = "gallery";
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool Init(const PlatformConfig& config) = 0;
    // After a failed Init: one line for the player saying why, or empty for a generic message.
    virtual std::string initError() const { return {}; }
    // Reads pending events into Input; returns false when the user closed the game.
    virtual bool PollEvents() = 0;
    // Seconds this frame covers (fixed 1/60 headless; measured and limited in a window).
    virtual float NextFrameDelta() = 0;
    virtual void BeginFrame() {}
    virtual void Present() {}
    // Null when nothing is drawn.
    virtual SDL_Renderer* renderer() const = 0;
    virtual bool headless() const = 0;
    virtual void SetTargetFrameRate(int fps) {}
    virtual void Shutdown() {}
};

// The pixels a software renderer draws into, for drawing code that writes them itself: the
// headless surface, or the window's surface of the moment when the window draws in software.
// Null for a GPU renderer and for one the backends didn't make.
SDL_Surface* SoftwareTarget(SDL_Renderer* renderer);
// A backend says where its software renderer draws (one of the two), and forgets it before
// destroying the renderer.
void SetSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface);
void SetSoftwareWindow(SDL_Renderer* renderer, SDL_Window* window);
void ForgetSoftwareTarget(SDL_Renderer* renderer);

// The SDL window backend, or the headless one.
std::unique_ptr<Platform> CreatePlatform(bool window);

}  // namespace engine
