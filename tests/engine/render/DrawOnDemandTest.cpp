// Headless runs draw no frame as they step: nobody sees those frames. A screenshot draws the
// one it writes, and it shows what drawing every frame would have shown, scratch covers that
// were erased over many undrawn frames included.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "engine/app/App.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 480, kHeight = 270;  // 25 pixels per world unit

// Drawn once in every frame the pass draws.
class FrameCounter : public Renderable {
public:
    int frames = 0;
    RenderOrder renderOrder() const override { return {}; }
    void Draw(RenderContext&) override { ++frames; }
};

// A flat card and a sprite card, both scratched by one stroke that takes many frames.
constexpr const char* kCards = R"({"objects":[
    {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#E8E0D0"}]},
    {"name":"Flat","position":[-4,0,0],
     "components":[{"type":"ScratchSurface","size":[3,3],"brushRadius":0.4,"coverColor":"#807060"}]},
    {"name":"Sprite","position":[3,0,0],"scale":[3,3,1],
     "components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg"},
                   {"type":"ScratchSurface","brushRadius":0.4}]}]})";

Vec2 ScreenOf(float x, float y) { return {kWidth / 2 + x * 25, kHeight / 2 + y * 25}; }

struct Played {
    int drawnWhilePlaying = -1;
    int drawnForTheShot = -1;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot{nullptr, &SDL_FreeSurface};
};

// Boots headless with drawing on, plays the stroke and writes a screenshot. `everyFrame`
// draws each step as the window does (the old way of headless runs).
void Play(bool everyFrame, const fs::path& dir, Played& out) {
    const fs::path png = dir / (everyFrame ? "every-frame.png" : "on-demand.png");
    AppOptions options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.screenshot = png.string();
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    ASSERT_TRUE(App::StartServices(options, error)) << error;
    ASSERT_TRUE(App::Boot());
    ASSERT_TRUE(World::Instance().LoadSceneFromText("Cards", kCards, LoadSceneMode::Single));
    if (everyFrame) World::Instance().drawEachStep = true;
    FrameCounter counter;
    AddRenderable(&counter);

    auto frame = [](InputEvent::Kind kind, Vec2 at) {
        Input::Push({kind, at, 0});
        App::Frame(1.f / 60.f);
    };
    frame(InputEvent::Kind::MouseDown, ScreenOf(-6, 0.5f));
    for (int i = 1; i <= 40; ++i) frame(InputEvent::Kind::MouseMove, ScreenOf(-6 + 11 * float(i) / 40, 0.5f));
    frame(InputEvent::Kind::MouseUp, ScreenOf(5, 0.5f));
    for (int i = 0; i < 5; ++i) App::Frame(1.f / 60.f);
    out.drawnWhilePlaying = counter.frames;
    EXPECT_TRUE(App::SaveScreenshot(png.string()));
    out.drawnForTheShot = counter.frames - out.drawnWhilePlaying;

    RemoveRenderable(&counter);
    App::StopServices();
    Input::Reset();
    Screen::width = 1920;
    Screen::height = 1080;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    out.shot.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
}

TEST(DrawOnDemand, AHeadlessRunDrawsOnlyItsScreenshotAndItShowsWhatEveryFrameWouldHave) {
    const fs::path dir = fs::temp_directory_path() / ("gallery-ondemand-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string previousRoot = AssetRoot();
    SetAssetRoot(rendertest::FixtureRoot());

    Played every, onDemand;
    Play(true, dir, every);
    if (!HasFatalFailure()) Play(false, dir, onDemand);
    SetAssetRoot(previousRoot);
    fs::remove_all(dir);
    if (HasFatalFailure()) return;

    EXPECT_EQ(every.drawnWhilePlaying, 47);
    EXPECT_EQ(onDemand.drawnWhilePlaying, 0);
    EXPECT_EQ(onDemand.drawnForTheShot, 1);

    // The stroke shows on both cards: the band is open, the card beside it still covered.
    SDL_Surface* shot = onDemand.shot.get();
    ASSERT_EQ(shot->w, kWidth);
    auto at = [&](SDL_Surface* s, float x, float y) { return rendertest::PixelAt(s, int(kWidth / 2 + x * 25), int(kHeight / 2 - y * 25)); };
    const rendertest::Rgb paper{0xE8, 0xE0, 0xD0}, cover{0x80, 0x70, 0x60};
    EXPECT_TRUE(rendertest::Near(at(shot, -4, 0.5f), paper));
    EXPECT_TRUE(rendertest::Near(at(shot, -4, -1), cover));
    EXPECT_TRUE(rendertest::Near(at(shot, 3, 0.5f), paper));
    EXPECT_FALSE(rendertest::Near(at(shot, 3, -1), paper));

    // Pixel for pixel the picture drawing every frame made.
    ASSERT_EQ(every.shot->w, shot->w);
    ASSERT_EQ(every.shot->h, shot->h);
    int differing = 0;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            const auto a = rendertest::PixelAt(every.shot.get(), x, y), b = rendertest::PixelAt(shot, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
