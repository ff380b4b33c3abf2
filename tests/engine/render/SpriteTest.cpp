// Sprites: loading and caching, materials, scene checks, and a sample scene on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrackedTexture.h"

using namespace engine;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::RenderFixture;
using rendertest::Rgb;

namespace {

using Sprites = RenderFixture;

TEST_F(Sprites, SvgIsRasterisedAtTheDrawnSizeAndADrawerKeepsItThroughSmallChanges) {
    auto& cache = SpriteCache::Instance();
    cache.Clear();
    SDL_Renderer* r = platform->renderer();
    const long long start = cache.rasterisations();
    auto disc = cache.Get("art/disc_blue.svg");
    ASSERT_TRUE(disc->ok());
    EXPECT_EQ(disc->nativeWidth(), 200);
    EXPECT_EQ(cache.rasterisations(), start + 1);  // the document's own size, to learn it
    EXPECT_EQ(cache.Get("art/disc_blue.svg"), disc);

    // Exactly the drawn height: no larger raster scaled down every frame.
    EXPECT_EQ(disc->BucketFor(50.4f), 50);
    SDL_Texture* small = disc->Texture(r, disc->BucketFor(50), {});
    ASSERT_NE(small, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(cache.rasterisations(), start + 2);

    // A drawer holds its raster through a small change, takes the new size once it has held,
    // and follows a zoom step at once.
    RasterSize size;
    EXPECT_EQ(size.Pick(*disc, 50), 50);
    for (int frame = 0; frame < RasterSize::kSettleFrames - 1; ++frame) {
        cache.BeginFrame();
        EXPECT_EQ(size.Pick(*disc, 50 + float(frame % 3)), 50);  // breathing: the same raster
    }
    for (int frame = 0; frame <= RasterSize::kSettleFrames; ++frame) {
        cache.BeginFrame();
        size.Pick(*disc, 53);
    }
    EXPECT_EQ(size.height(), 53);
    EXPECT_EQ(size.Pick(*disc, 80), 80);
    // Shrunk it keeps the larger raster: popping in from nothing needs no raster on the way.
    for (const float popping : {8.f, 30.f, 60.f, 84.f}) {
        cache.BeginFrame();
        EXPECT_EQ(size.Pick(*disc, popping), 80);
    }
    // Growing from small towards its own size (100 px here) it takes that size at the first step.
    RasterSize popIn;
    EXPECT_EQ(popIn.Pick(*disc, 8, 100), 8);
    EXPECT_EQ(popIn.Pick(*disc, 12, 100), 100);
    for (const float growing : {30.f, 60.f, 90.f, 100.f}) EXPECT_EQ(popIn.Pick(*disc, growing, 100), 100);
    EXPECT_EQ(cache.rasterisations(), start + 2);  // picking alone makes nothing

    // A loop lingering half a second at each end settles there once, not every half second;
    // once it holds still a while it settles at the usual pace again.
    RasterSize looping;
    looping.Pick(*disc, 50);
    int settles = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        cache.BeginFrame();
        const int before = looping.height();
        looping.Pick(*disc, (frame / 30) % 2 ? 54.f : 50.f);
        settles += looping.height() != before;
    }
    EXPECT_EQ(settles, 1);
    for (int frame = 0; frame < RasterSize::kCalmFrames; ++frame) {
        cache.BeginFrame();
        looping.Pick(*disc, 50);
    }
    for (int frame = 0; frame <= RasterSize::kSettleFrames; ++frame) {
        cache.BeginFrame();
        looping.Pick(*disc, 53);
    }
    EXPECT_EQ(looping.height(), 53);

    // A bitmap is read once and only scaled.
    auto tile = cache.Get("art/tile_ochre.png");
    ASSERT_TRUE(tile->ok());
    EXPECT_EQ(tile->BucketFor(500), 64);
    const long long afterTile = cache.rasterisations();
    tile->Texture(r, tile->BucketFor(500), {});
    EXPECT_EQ(cache.rasterisations(), afterTile);

    // Drawing frames of a scene rasterises on the first one only.
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera"}]},
        {"name":"A","components":[{"type":"SpriteRenderer","sprite":"art/leaf_green.svg"}]},
        {"name":"B","position":[2,0,0],"scale":[1.05,1.05],"components":[{"type":"SpriteRenderer","sprite":"art/leaf_green.svg"}]}]})"));
    Draw();
    const long long afterFirst = cache.rasterisations();
    Draw();
    Draw();
    EXPECT_EQ(cache.rasterisations(), afterFirst);
}

TEST_F(Sprites, AMissingOrUnreadableSpriteIsOneErrorAndNothingDrawn) {
    EngineLog::ClearHistory();
    // The scene checker refuses a missing file and a file that isn't an image.
    EXPECT_FALSE(Load(R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","sprite":"art/none.svg"}]}]})"));
    EXPECT_TRUE(EngineLog::Contains("art/none.svg"));
    EXPECT_FALSE(Load(R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","sprite":"scenes/build.json"}]}]})"));
    EXPECT_TRUE(EngineLog::Contains(".svg or .png"));
    // A path that climbs out of the assets folder is refused even when the file is there.
    EXPECT_FALSE(Load(R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","sprite":"../fixtures/art/leaf_green.svg"}]}]})"));
    EXPECT_TRUE(EngineLog::Contains("must stay inside the assets folder"));

    // Set at run time, it draws nothing and says so once.
    ASSERT_TRUE(Load(R"({"objects":[{"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#102030"}]},
        {"name":"A","components":[{"type":"SpriteRenderer"}]}]})"));
    World::Instance().Find("A")->GetComponent<SpriteRenderer>()->SetSprite("art/gone.svg");
    Draw();
    Draw();
    EXPECT_EQ(EngineLog::CountContaining("art/gone.svg"), 1);
    EXPECT_TRUE(Near(AtWorld(0, 0), {0x10, 0x20, 0x30}, 1));
    EXPECT_EQ(World::Instance().Find("A")->GetComponent<SpriteRenderer>()->LocalSize(), (Vec2{0, 0}));
}

TEST_F(Sprites, ArtLargerThanAScreenIsSkippedWithOneLine) {
    auto& cache = SpriteCache::Instance();
    cache.Clear();
    for (const char* path : {"art/huge_canvas.svg", "art/huge_viewbox.svg"}) {
        SCOPED_TRACE(path);
        EngineLog::ClearHistory();
        EXPECT_FALSE(cache.Get(path)->ok());
        EXPECT_EQ(EngineLog::CountContaining(std::string("[Sprite] \"") + path + "\" asks for a"), 1);
    }
    // Fine at its own size; too wide once drawn tall.
    auto strip = cache.Get("art/thin_strip.svg");
    ASSERT_TRUE(strip->ok());
    EngineLog::ClearHistory();
    EXPECT_EQ(strip->Texture(platform->renderer(), 64, {}), nullptr);
    EXPECT_TRUE(EngineLog::Contains("would be wider than 8192 px"));
}

// One pixel surface in, one pixel out.
Rgb Shade(uint32_t argb, const SpriteEffect& e, int* alpha = nullptr) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    *static_cast<uint32_t*>(s->pixels) = argb;
    SDL_Surface* out = ApplyEffect(s, e);
    const uint32_t p = *static_cast<uint32_t*>(out->pixels);
    if (alpha) *alpha = int(p >> 24);
    SDL_FreeSurface(s);
    SDL_FreeSurface(out);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

TEST(MaterialEffects, ParametersDriveInversionCutsAndBlur) {
    Material m;
    m.SetFloat("_Invert", 1);
    const SpriteEffect full = SpriteEffect::FromMaterial(m, 1);
    int alpha = 0;
    EXPECT_TRUE(Near(Shade(0xC8C86432u, full, &alpha), {255 - 0xC8, 255 - 0x64, 255 - 0x32}, 0));
    EXPECT_EQ(alpha, 0xC8);
    m.SetFloat("_Invert", 0.5f);
    EXPECT_TRUE(Near(Shade(0xFF000000u | 0xC86432u, SpriteEffect::FromMaterial(m, 1)), {127, 127, 127}, 1));

    // The names some art uses for the same effects.
    Material alias;
    alias.SetFloat("_Inver", 1);
    alias.SetFloat("_Size", 0.3f);
    EXPECT_EQ(SpriteEffect::FromMaterial(alias, 1).invert, SpriteEffect::kInvertSteps);
    EXPECT_EQ(SpriteEffect::FromMaterial(alias, 1).blurRadius, 3);
    EXPECT_EQ(SpriteEffect::FromMaterial(alias, 2).blurRadius, 6);  // a raster twice the size blurs twice as far

    SpriteEffect cut;
    cut.alphaCut = SpriteEffect::kCutSteps / 2;
    Shade(0x64FFFFFFu, cut, &alpha);
    EXPECT_EQ(alpha, 0);
    Shade(0xC8FFFFFFu, cut, &alpha);
    EXPECT_EQ(alpha, 0xC8);
    SpriteEffect gone;
    gone.dissolve = SpriteEffect::kCutSteps;
    Shade(0xFFFFFFFFu, gone, &alpha);
    EXPECT_EQ(alpha, 0);

    // A blur spreads one opaque pixel over its neighbours and keeps its colour.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    static_cast<uint32_t*>(s->pixels)[2 * (s->pitch / 4) + 2] = 0xFFFF0000u;
    SpriteEffect blur;
    blur.blurRadius = 1;
    SDL_Surface* out = ApplyEffect(s, blur);
    const auto* px = static_cast<const uint32_t*>(out->pixels);
    const uint32_t centre = px[2 * (out->pitch / 4) + 2], side = px[2 * (out->pitch / 4) + 1],
                   far = px[0];
    EXPECT_NEAR(int(centre >> 24), 255 / 9, 1);
    EXPECT_EQ(side >> 24, centre >> 24);
    EXPECT_EQ(far >> 24, 0u);
    EXPECT_EQ(centre & 0xFFFFFFu, 0xFF0000u);
    SDL_FreeSurface(s);
    SDL_FreeSurface(out);
}

TEST_F(Sprites, MaterialsAreSharedByNameAndEachValueBucketIsMadeOnce) {
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera"}]},
        {"name":"A","components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg",
            "material":{"name":"glass","floats":{"_Size":0.5}}}]},
        {"name":"B","components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg","material":"glass"}]}]})"));
    auto* a = World::Instance().Find("A")->GetComponent<SpriteRenderer>();
    auto* b = World::Instance().Find("B")->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(b->material.GetFloat("_Size"), 0.5f);
    a->material.SetFloat("_Invert", 1);
    EXPECT_FLOAT_EQ(b->material.GetFloat("_Invert"), 1);
    EXPECT_FLOAT_EQ(Material::Shared("glass").GetFloat("_Invert"), 1);

    auto& cache = SpriteCache::Instance();
    Draw();
    const long long held = cache.bytes();
    a->material.SetFloat("_Invert", 0.99f);  // the same 1/16 step: nothing new to make
    Draw();
    EXPECT_EQ(cache.bytes(), held);
    a->material.SetFloat("_Invert", 0.5f);
    Draw();
    EXPECT_GT(cache.bytes(), held);

    EngineLog::ClearHistory();
    EXPECT_FALSE(Load(R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","material":{"shader":"x"}}]}]})"));
    EXPECT_TRUE(EngineLog::Contains("unknown material key \"shader\""));
}

// A red bar 2 x 0.4 units pivoted at its left end: where it lands when turned, mirrored or
// scaled.
TEST_F(Sprites, TurnedMirroredAndScaledSpritesLandAboutTheirPivot) {
    const Rgb ground{0x10, 0x20, 0x30};
    struct Case {
        const char* what;
        const char* transform;  // JSON members of the object
        const char* flip;
        Vec2 covered, empty;    // world points
        Rgb ink{0xB8, 0x57, 0x4A};  // the colour at `covered`
    };
    const Case cases[] = {
        {"upright", R"("rotation":0)", "false", {1.5f, 0}, {-1, 0}},
        {"a quarter turn left", R"("rotation":90)", "false", {0, 1.5f}, {1.5f, 0}},
        {"a quarter turn right", R"("rotation":-90)", "false", {0, -1.5f}, {0, 1.5f}},
        {"half a turn", R"("rotation":180)", "false", {-1.5f, 0}, {1.5f, 0}},
        {"mirrored by flipX", R"("rotation":0)", "true", {-1.5f, 0}, {1.5f, 0}},
        {"mirrored by scale", R"("scale":[-1,1,1])", "false", {-1.5f, 0}, {1.5f, 0}},
        {"stretched", R"("scale":[1.6,1,1])", "false", {2.6f, 0}, {3.5f, 0}},
        {"turned a little", R"("rotation":30)", "false", {1.3f, 0.75f}, {1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(std::string(R"({"objects":[
            {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#102030"}]},
            {"name":"Bar",)") + c.transform + R"(,"components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg",
                "size":[2,0.4],"pivot":[0,0.5],"flipX":)" + c.flip + "}]}]}"));
        Draw();
        EXPECT_TRUE(Near(AtWorld(c.covered.x, c.covered.y), c.ink, 12));
        EXPECT_TRUE(Near(AtWorld(c.empty.x, c.empty.y), ground, 1));
    }
}

TEST_F(Sprites, AFlatColourIsFilledNotRasterisedLarge) {
    auto& cache = SpriteCache::Instance();
    cache.Clear();
    const long long start = cache.rasterisations();
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#E0E0E0"}]},
        {"name":"Card","components":[{"type":"SpriteRenderer","sprite":"art/card_slate.svg","size":[80,40]}]},
        {"name":"Veil","position":[0,2,-1],"rotation":10,"components":[{"type":"SpriteRenderer","sprite":"art/card_slate.svg",
            "size":[4,1],"color":[1,1,1,0.5],"sortingOrder":1}]}]})"));
    Draw();
    EXPECT_TRUE(cache.Get("art/card_slate.svg")->isSolid());
    EXPECT_EQ(cache.rasterisations(), start + 1);  // its own 8 px only
    EXPECT_LT(cache.bytes(), 1024);
    EXPECT_TRUE(Near(AtWorld(-8, -4), {0x20, 0x30, 0x40}, 1));  // the card fills the screen
    // Turned and half seen: the slate over the slate stays slate.
    EXPECT_TRUE(Near(AtWorld(0, 2), {0x20, 0x30, 0x40}, 1));
    World::Instance().Find("Card")->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 2), {(0x20 + 0xE0) / 2, (0x30 + 0xE0) / 2, (0x40 + 0xE0) / 2}, 2));
    EXPECT_TRUE(Near(AtWorld(-8, -4), {0xE0, 0xE0, 0xE0}, 1));
    // A colourful sprite is no flat colour.
    EXPECT_FALSE(cache.Get("art/box_red.svg")->isSolid());
}

// A tint drawn from a baked raster and one modulated per draw look the same; the bake happens
// for the scene's own tint at once and for a changed one once it holds still.
TEST_F(Sprites, AHeldTintIsBakedAndLooksLikeTheModulatedOne) {
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#000000"}]},
        {"name":"A","components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg","size":[4,4],
            "color":[0.5,1,0.25,0.8]}]}]})"));
    const Rgb want{int(0xB8 * 0.5f * 0.8f), int(0x57 * 0.8f), int(0x4A * 0.25f * 0.8f)};
    // What the cache holds (rasters, textures, pixels): nothing more is made frame by frame.
    auto& cache = SpriteCache::Instance();
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), want, 3));

    auto* a = World::Instance().Find("A")->GetComponent<SpriteRenderer>();
    const Color moving[] = {{1, 1, 1, 0.8f}, {0.5f, 1, 0.25f, 0.8f}};
    long long whileMoving = 0;
    for (int frame = 0; frame < 6; ++frame) {
        a->color = moving[frame % 2];
        Draw();
        if (frame == 1) whileMoving = cache.bytes();
    }
    EXPECT_TRUE(Near(AtWorld(0, 0), want, 3));  // modulated, as it moves
    EXPECT_EQ(cache.bytes(), whileMoving);       // the plain raster, made once

    a->color = {1, 0.5f, 0.5f, 1};
    for (int frame = 0; frame < 40; ++frame) Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), {0xB8, 0x57 / 2, 0x4A / 2}, 3));
    const long long baked = cache.bytes();
    EXPECT_GT(baked, whileMoving);  // held still: baked
    for (int frame = 0; frame < 5; ++frame) Draw();
    EXPECT_EQ(cache.bytes(), baked);
}

TEST_F(Sprites, TheCacheKeepsToItsByteBudget) {
    auto& cache = SpriteCache::Instance();
    cache.Clear();
    const long long budget = cache.byteBudget();
    cache.SetByteBudget(200 * 1024);
    const long long base = cache.bytes();  // sources another test still holds
    SDL_Renderer* r = platform->renderer();
    auto disc = cache.Get("art/disc_blue.svg");
    for (int height = 60; height <= 240; height += 20) {
        cache.BeginFrame();
        ASSERT_NE(disc->Texture(r, height, {}), nullptr);
        // This frame's raster and texture (about 4 * height * height bytes each) stay; older ones make room.
        EXPECT_LE(cache.bytes() - base, std::max<long long>(200 * 1024, 2ll * 4 * (height + 2) * (height + 2))) << height;
    }
    disc.reset();
    cache.Clear();
    EXPECT_EQ(cache.bytes(), base);
    cache.SetByteBudget(budget);
}

// The sample scene through the app: headless with drawing, one frame, a PNG written and read back.
TEST(SampleScene, ScreenshotShowsBackgroundSpritesAndTheirOrder) {
    namespace fs = std::filesystem;
    const fs::path dataDir = fs::temp_directory_path() / ("gallery-render-" + std::to_string(::getpid()));
    const fs::path png = fs::temp_directory_path() / "gallery-render-sample.png";
    fs::remove(png);
    const std::string previousRoot = AssetRoot();
    SetAssetRoot(rendertest::FixtureRoot());
    AppOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.screenshot = png.string();
    options.width = 480;
    options.height = 270;
    std::string error;
    ASSERT_TRUE(App::StartServices(options, error)) << error;
    ASSERT_TRUE(App::Boot());
    App::Frame(1.f / 60.f);
    ASSERT_TRUE(App::SaveScreenshot(png.string()));
    App::StopServices();
    SetAssetRoot(previousRoot);
    Screen::width = 1920;
    Screen::height = 1080;
    fs::remove_all(dataDir);

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 480);
    auto at = [&](float x, float y) { return PixelAt(shot, int(240 + x * 25), int(135 - y * 25)); };
    const Rgb paper{0xE8, 0xE0, 0xD0}, red{0xB8, 0x57, 0x4A}, blue{0x4A, 0x6F, 0xA5};
    EXPECT_TRUE(Near(at(0, 4.5f), paper));
    EXPECT_TRUE(Near(at(-6.6f, 2), red));        // the box alone
    EXPECT_TRUE(Near(at(-5.4f, 2), blue));       // higher sorting order on top
    EXPECT_TRUE(Near(at(-0.4f, 2), blue));       // nearer on top, though made first
    EXPECT_TRUE(Near(at(-1.6f, 2), red));        // the far box where nothing covers it
    EXPECT_TRUE(Near(at(5, 2), {255 - 0xB8, 255 - 0x57, 255 - 0x4A}));  // inverted by its material
    EXPECT_TRUE(Near(at(5, -2), {0xD9, 0xA4, 0x41}));                   // the bitmap
    EXPECT_TRUE(Near(at(0.3f, -2), {0x6B, 0x8F, 0x5E}));                // the leaf
    EXPECT_GT(at(-5, -2).r, blue.r + 120);                              // the light adds to the disc under it
    EXPECT_TRUE(Near(at(-5, -3.6f), paper));                            // and fades out before its radius
    SDL_FreeSurface(shot);
}

}  // namespace
