#pragma once
// The floor a drawn frame is measured against: the bare SDL renderer clearing the screen and
// drawing the same boxes as plain copies of textures of their size (opaque inside, a clear
// rim, blended), with none of our sorting, culling, tinting or turning.
#include <map>
#include <utility>
#include <vector>

#include "engine/render/RenderPass.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bench {

class Floor {
public:
    explicit Floor(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Floor();
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    void Draw(const std::vector<engine::DrawnBox>& boxes);
    // Median microseconds of `frames` floor frames of `boxes` (textures made before timing).
    double MedianMicros(const std::vector<engine::DrawnBox>& boxes, int frames);

private:
    SDL_Texture* TextureOf(int w, int h);
    SDL_Renderer* renderer_;
    std::map<std::pair<int, int>, SDL_Texture*> textures_;
};

// The boxes one call of `draw` draws.
template <class F> std::vector<engine::DrawnBox> RecordBoxes(F&& draw) {
    std::vector<engine::DrawnBox> boxes;
    boxes.reserve(1024);
    engine::RecordDraws(&boxes);
    draw();
    engine::RecordDraws(nullptr);
    return boxes;
}

// Median and 95th percentile of a list of frame times.
struct FrameStats {
    double median = 0, p95 = 0, max = 0;
};
FrameStats StatsOf(std::vector<double> samples);

}  // namespace bench
