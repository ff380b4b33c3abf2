#pragma once
// Screenshots: the renderer's pixels as a PNG. WriteLastFrame is the app's screenshot writer.
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// The renderer's current picture as a new ARGB8888 surface (caller frees), or null.
SDL_Surface* ReadPixels(SDL_Renderer* renderer);
// Writes the picture to `path`; false (and a log line) when it can't.
bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path);
// The last frame the app drew: a window's back buffer is undefined after it was presented,
// so a window draws the frame again first.
bool WriteLastFrame(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
