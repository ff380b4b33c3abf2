// Drawing a canvas in software with warm caches: 50 elements, 20 of them texts.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

// Both anchors sit on the parent's (0, 0) corner, so pos is an offset from that corner and size is
// the element's own size, not an addition to a stretched one. Positions are therefore local to the
// parent: the icon's (40, 40) is counted within its button.
GameObject* Element(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = World::Instance().CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

// Ten panels, each a backdrop, a title, a caption and a button: 50 elements, 20 texts.
void BuildScreen() {
    auto& world = World::Instance();
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasGroup>();
    // Five captions in different scripts, so the text drawing has to deal with more than Latin
    // letters. With ten panels, each caption appears twice.
    const char* captions[] = {"The gallery opens at dawn.", "画廊在黎明时分开放。", "ギャラリーは夜明けに開きます。",
                              "แกลเลอรีเปิดตอนรุ่งสาง", "Галерея открывается на рассвете."};
    for (int i = 0; i < 10; ++i) {
        // Panels stand in two rows of five. Panel 7 is at x = 200 + 380 * 2 = 960 and y = 300 +
        // 480 = 780. Steps of 380 and 480 against a size of 360 by 440 leave gaps of 20 and 40, so
        // panels don't overlap.
        const Vec2 at{200.f + 380.f * float(i % 5), 300.f + 480.f * float(i / 5)};
        GameObject* panel = Element(canvas, "Panel" + std::to_string(i), at, {360, 440});
        panel->AddComponent<Image>()->color = {0.94f, 0.9f, 0.82f, 1};
        GameObject* title = Element(panel, "Title", {180, 400}, {330, 60});
        auto* t = title->AddComponent<Text>();
        t->text = "Painting " + std::to_string(i + 1);
        t->fontSize = 40;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = {0.23f, 0.18f, 0.15f, 1};
        GameObject* caption = Element(panel, "Caption", {180, 250}, {330, 180});
        auto* c = caption->AddComponent<Text>();
        // The colour tag closes before the English tail, so one text holds both a tagged and an
        // untagged part.
        c->text = std::string("<color=#8a5a3c>") + captions[i % 5] + "</color> and a second line that wraps";
        c->fontSize = 30;
        c->color = {0.23f, 0.18f, 0.15f, 1};
        GameObject* button = Element(panel, "Button", {180, 70}, {240, 80});
        button->AddComponent<Image>()->color = {0.85f, 0.72f, 0.49f, 1};
        button->AddComponent<Button>();
        // The icon is the fifth element of each panel, after backdrop, title, caption and button,
        // which is how ten panels come to 50. The canvas itself isn't counted.
        GameObject* icon = Element(button, "Icon", {40, 40}, {50, 50});
        icon->AddComponent<Image>()->color = {0.79f, 0.44f, 0.29f, 1};
    }
}

void BM_UiDraw50Elements20Texts(benchmark::State& state) {
    // The screen size matches the surface made below, and is set before the canvas is built and
    // stepped.
    Screen::width = 1920;
    Screen::height = 1080;
    auto& world = World::Instance();
    world.Reset();
    Input::Reset();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    BuildScreen();
    // The world is stepped only here. The measured loop calls nothing but UI::Draw on a canvas
    // that no longer changes, so the result is the cost of drawing with everything already cached.
    for (int i = 0; i < 10; ++i) {  // warm the text cache and the textures
        world.Step(1.f / 60.f);
        UI::Draw(renderer);
    }
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        UI::Draw(renderer);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    // The order matters: the world is emptied first, then the engine lets go of the renderer while
    // it is still alive, then SDL destroys it, and the surface under it is freed last.
    world.Reset();
    ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiDraw50Elements20Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
