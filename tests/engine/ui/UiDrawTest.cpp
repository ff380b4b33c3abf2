/*
 * Draws small canvases into an in-memory SDL surface, then checks the resulting pixels and the
 * counters that show whether text or sprites were made again. A test builds its objects, calls
 * Frame, and samples the picture with At or Count, giving positions in 1920x1080 reference units.
 * The text renderer and sprite cache are shared singletons, so their counters are compared with
 * readings taken earlier in the same test, not with fixed numbers.
 */
#include <SDL.h>

#include "UiTestKit.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiTest;

namespace {

// A 640x360 software picture: the canvas scale is 1/3.
class UiDraw : public UiTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it puts the screen at 1920x1080, which the next lines
        // replace with the size of the surface.
        UiTest::SetUp();
        Screen::width = 640;
        Screen::height = 360;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // Teardown runs from user to owner: the engine lets go of the renderer while it still
        // exists, and the renderer goes before the surface it draws into.
        ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        UiTest::TearDown();
    }
    void Frame() { DrawFrame(renderer); }  // black, then the overlay passes

    // The pixel at a reference point (origin lower left).
    SDL_Color At(float x, float y) const {
        // One picture pixel covers 3x3 reference units, and surface rows run downwards while
        // reference y runs upwards. So (300, 300) reads column 100, row 359 - 100 = 259. The point
        // must lie on the screen, as nothing here checks bounds.
        const int px = int(x / 3), py = 359 - int(y / 3);
        // Pitch is a row's length in bytes and may include padding, so it is divided by the 4
        // bytes of a pixel instead of using the width.
        const Uint32 v = static_cast<const Uint32*>(surface->pixels)[py * (surface->pitch / 4) + px];
        return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
    }
    // Pixels inside a reference rect that pass a test.
    template <class F> int Count(Rect r, F&& test) const {
        int n = 0;
        // The upper bounds are exclusive. Adding 1 samples inside each 3x3 block, so the division
        // in At comes back to the same pixel and none is counted twice.
        for (int y = int(r.y / 3); y < int((r.y + r.h) / 3); ++y)
            for (int x = int(r.x / 3); x < int((r.x + r.w) / 3); ++x)
                n += test(At(x * 3.f + 1, y * 3.f + 1)) ? 1 : 0;
        return n;
    }
    static bool Red(SDL_Color c) { return c.r > 170 && c.g < 90 && c.b < 90; }
    static bool White(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The unseen frame a scene's load draws makes the images and texts of a see-through card,
// so its fade-in rasterises nothing; that frame shows none of them.
TEST_F(UiDraw, TheLoadFrameMakesWhatASeeThroughCardWillShow) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->alpha = 0;
    GameObject* panel = MakeRect(canvas, "Panel", 960, 540, 900, 600);
    panel->AddComponent<Image>()->sprite.path = "art/ui/panel.svg";
    GameObject* label = MakeRect(canvas, "Label", 960, 540, 1200, 200);
    auto* text = label->AddComponent<Text>();
    text->text = "Chapter";
    text->fontSize = 120;

    TextRenderer& shared = TextRenderer::Shared();
    SpriteCache& cache = SpriteCache::Instance();
    const size_t textsBefore = shared.RenderCount();
    const long long rastersBefore = cache.rasterisations();
    // With alpha at 0 both counters must rise although the picture stays wholly black.
    DrawFrame(renderer, true);
    EXPECT_GT(shared.RenderCount(), textsBefore);
    EXPECT_GT(cache.rasterisations(), rastersBefore);
    EXPECT_EQ(Count({0, 0, 1920, 1080}, [](SDL_Color c) { return c.r || c.g || c.b; }), 0);

    const size_t texts = shared.RenderCount();
    const long long rasters = cache.rasterisations();
    // Alpha climbs from 0.1 to 1.0, so every step draws the card visibly; unchanged counters show
    // that the work done in the load frame is reused.
    for (int frame = 1; frame <= 10; ++frame) {
        group->alpha = float(frame) / 10;
        Frame();
    }
    EXPECT_EQ(shared.RenderCount(), texts);
    EXPECT_EQ(cache.rasterisations(), rasters);
    // This is the panel's own rect: 960 - 450 = 510 and 540 - 300 = 240.
    EXPECT_GT(Count({510, 240, 900, 600}, [](SDL_Color c) { return c.r || c.g || c.b; }), 100);
}

TEST_F(UiDraw, ColourTagsReachThePictureAndUnchangedTextIsNotDrawnAgain) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* label = MakeRect(canvas, "Label", 960, 540, 1200, 200);
    auto* text = label->AddComponent<Text>();
    text->text = "<color=red>Error</color> fine";
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
    const Rect area{360, 440, 1200, 200};

    TextRenderer& shared = TextRenderer::Shared();
    Frame();
    const size_t drawn = shared.RenderCount();
    EXPECT_GT(Count(area, Red), 40);
    EXPECT_GT(Count(area, White), 40);
    const int whiteBefore = Count(area, White);
    // Three more frames with nothing changed must leave the render count alone.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(shared.RenderCount(), drawn);

    // A fade goes on the texture: dimmer, and still not drawn again.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    EXPECT_EQ(shared.RenderCount(), drawn);
    // White at half alpha over black comes out near 128, below the 200 that White asks for, so
    // hardly a pixel still counts.
    EXPECT_LT(Count(area, White), whiteBefore / 4);

    text->text = "Error fine";
    Frame();
    // Exactly one more render: the new string is drawn once, and without its tag no red is left.
    EXPECT_EQ(shared.RenderCount(), drawn + 1);
    EXPECT_EQ(Count(area, Red), 0);
}

TEST_F(UiDraw, ImagesDrawInCanvasThenHierarchyOrderWithTintFadeFillAndMask) {
    // Made first but ordered above: the top canvas's red square covers the rest.
    GameObject* top = MakeCanvas("Top", 1);
    MakeImage(top, "Red", 300, 300, 150, 150, {1, 0, 0, 1});
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeImage(canvas, "Blue", 600, 300, 900, 450, {0, 0, 1, 1});  // x 150..1050, y 75..525
    MakeImage(canvas, "Green", 600, 300, 150, 150, {0, 1, 0, 1});  // a later sibling: over Blue
    GameObject* faded = MakeImage(canvas, "Faded", 900, 300, 150, 150, {1, 1, 1, 1});
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* bar = MakeImage(canvas, "Bar", 1500, 300, 300, 60, {1, 1, 0, 1});
    bar->GetComponent<Image>()->imageType = Image::Type::Filled;
    // The bar spans x 1350..1650, so half of it ends at 1500; the probes at 1400 and 1600 fall on
    // either side.
    bar->GetComponent<Image>()->fillAmount = 0.5f;  // x 1350..1500 shows
    GameObject* window = MakeRect(canvas, "Window", 1500, 800, 300, 150);  // x 1350..1650
    window->AddComponent<RectMask>();
    // Its position counts from the window's lower left (1350, 725), so its centre is (1500, 800)
    // and it reaches x 1050..1950. The probe at 1800 lies on the image but beyond the mask's edge
    // at 1650.
    MakeImage(window, "Wide", 150, 75, 900, 60, {1, 0, 1, 1});  // reaches far outside the window
    Frame();

    struct Probe {
        const char* what;
        float x, y;
        SDL_Color expected;
    };
    const Probe probes[] = {
        {"top canvas over everything", 300, 300, {255, 0, 0, 255}},
        {"blue alone", 450, 450, {0, 0, 255, 255}},
        {"later sibling over the earlier", 600, 300, {0, 255, 0, 255}},
        {"white at half alpha over blue", 900, 300, {128, 128, 255, 255}},
        {"filled half shows", 1400, 300, {255, 255, 0, 255}},
        {"unfilled half doesn't", 1600, 300, {0, 0, 0, 255}},
        {"inside the mask", 1500, 800, {255, 0, 255, 255}},
        {"outside the mask", 1800, 800, {0, 0, 0, 255}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const SDL_Color c = At(p.x, p.y);
        // The margin of 2 absorbs rounding in the blend, where half of 255 may come out as 127 or
        // 128.
        EXPECT_NEAR(c.r, p.expected.r, 2);
        EXPECT_NEAR(c.g, p.expected.g, 2);
        EXPECT_NEAR(c.b, p.expected.b, 2);
    }
}

}  // namespace
