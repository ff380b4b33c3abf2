// Turned, mirrored and scaled sprites drawn straight into a software renderer's pixels: they
// look as SDL's own turned or scaled copy does, blend as its blitter does, keep their place in
// the drawing order and the clip, and a huge turned sprite far past the screen's edges is
// drawn, not a fault.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "RenderTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SoftwareDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"

using namespace engine;
using rendertest::Near;
using rendertest::RenderFixture;
using rendertest::Rgb;

namespace {

using SoftwareDraw = RenderFixture;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

SurfacePtr Screen(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
}

void Fill(SDL_Renderer* r, Rgb c) {
    SDL_SetRenderDrawColor(r, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255);
    SDL_RenderClear(r);
}

TEST_F(SoftwareDraw, LooksAsSdlsTurnedCopyDoes) {
    constexpr int w = kWidth, h = kHeight;
    // One screen whose pixels are ours to write, one SDL turns images for.
    SurfacePtr ours = Screen(w, h), theirs = Screen(w, h);
    RendererPtr direct{SDL_CreateSoftwareRenderer(ours.get()), &SDL_DestroyRenderer};
    RendererPtr sdl{SDL_CreateSoftwareRenderer(theirs.get()), &SDL_DestroyRenderer};
    SetSoftwareTarget(direct.get(), ours.get());
    const RenderContext a = RenderContext::For(direct.get(), nullptr, w, h);
    const RenderContext b = RenderContext::For(sdl.get(), nullptr, w, h);
    ASSERT_EQ(a.pixels, ours.get());
    ASSERT_EQ(b.pixels, nullptr);

    auto source = SpriteCache::Instance().Get("art/corner_mark.svg");
    ASSERT_TRUE(source->ok());
    SDL_Surface* image = source->Pixels(100, {});
    ASSERT_NE(image, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.get(), image);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);

    struct Case {
        const char* what;
        float rotation;
        bool flipX;
        Vec2 scale;
        Color tint;
        int blend;
    };
    const Case cases[] = {
        {"turned", 30, false, {1, 1}, Color::White(), SDL_BLENDMODE_BLEND},
        {"turned past a quarter, about the pivot", 117, false, {1, 1}, Color::White(), SDL_BLENDMODE_BLEND},
        {"mirrored by flipX", 0, true, {1, 1}, Color::White(), SDL_BLENDMODE_BLEND},
        {"mirrored by scale and turned", -40, false, {-1, 1}, Color::White(), SDL_BLENDMODE_BLEND},
        {"upside down", 0, false, {1, -1}, Color::White(), SDL_BLENDMODE_BLEND},
        {"stretched", 0, false, {1.4f, 0.8f}, Color::White(), SDL_BLENDMODE_BLEND},
        {"tinted and half seen", 12, false, {1, 1}, {1, 0.5f, 0.25f, 0.5f}, SDL_BLENDMODE_BLEND},
        {"added", 75, false, {1, 1}, {1, 1, 1, 0.7f}, SDL_BLENDMODE_ADD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteQuad q;
        // Whole pixels for the corner and the pivot: SDL drops the fractions of both.
        q.position = {0.4f, -0.2f, 0};
        q.size = {float(image->w) / a.pixelsPerUnit, float(image->h) / a.pixelsPerUnit};
        q.pivot = {0.3f, 0.2f};
        q.rotation = c.rotation;
        q.flipX = c.flipX;
        q.scale = c.scale;
        q.tint = c.tint;
        q.blendMode = c.blend;
        ASSERT_TRUE(DrawsPixels(a, q));
        Fill(direct.get(), {0x40, 0x50, 0x60});
        Fill(sdl.get(), {0x40, 0x50, 0x60});
        EXPECT_TRUE(DrawQuadPixels(a, image, q));
        EXPECT_TRUE(DrawQuad(b, texture, q));
        SDL_RenderFlush(direct.get());
        SDL_RenderFlush(sdl.get());
        // The same pixels covered, the same colours: only edge pixels may round the other way.
        long covered = 0, differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb p = rendertest::PixelAt(ours.get(), x, y), s = rendertest::PixelAt(theirs.get(), x, y);
                const bool ground = Near(s, {0x40, 0x50, 0x60}, 0) && Near(p, {0x40, 0x50, 0x60}, 0);
                covered += ground ? 0 : 1;
                differ += Near(p, s, 24) ? 0 : 1;
            }
        EXPECT_GT(covered, image->w * image->h / 3);
        EXPECT_LT(differ, covered / 10) << differ << " of " << covered << " pixels differ";
    }
    SDL_DestroyTexture(texture);
    ForgetSoftwareTarget(direct.get());
}

// Texel for pixel, the blender agrees with SDL's own blitter (within 3 levels: SDL works in
// 255ths where we round to 256ths) for every width (four pixels are blended at a time, the
// rest one by one), every kind of texel (clear, opaque, see-through, hard edges), every
// kind of tint, blended or added; a see-through fill as SDL's renderer fills; an opaque image marked so is
// copied, and still blended when faded.
TEST(SoftwareBlend, AgreesWithSdlsBlitterTexelForPixel) {
    std::mt19937 random(11);
    const uint32_t kinds[] = {0x00000000u, 0xFF000000u, 0x80000000u, 0x01000000u, 0xFE000000u};
    struct Tint {
        const char* what;
        uint32_t argb;
    };
    const Tint tints[] = {{"untinted", 0xFFFFFFFFu}, {"faded", 0x9FFFFFFFu}, {"tinted", 0xFF60C0E0u}, {"both", 0x70A0FF30u}};
    for (int width = 1; width <= 9; ++width) {
        for (const bool hardEdges : {false, true}) {
            SurfacePtr image = Screen(width, 3);
            auto* texels = static_cast<uint32_t*>(image->pixels);
            for (int i = 0; i < width * 3; ++i) {
                const uint32_t alpha = hardEdges ? kinds[random() % 2] : kinds[random() % 5];
                texels[i] = alpha | (uint32_t(random()) & 0xFFFFFFu);
            }
            for (const Tint& tint : tints) {
                for (const bool add : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << tint.what << (add ? ", added" : "") << ", " << width << " wide"
                                                      << (hardEdges ? ", hard edges" : ""));
                    SurfacePtr ours = Screen(12, 3), theirs = Screen(12, 3);
                    for (int i = 0; i < 36; ++i)
                        static_cast<uint32_t*>(ours->pixels)[i] = static_cast<uint32_t*>(theirs->pixels)[i] = uint32_t(random()) | 0xFF000000u;
                    const SDL_FPoint corner[4] = {{2, 0}, {2.f + float(width), 0}, {2.f + float(width), 3}, {2, 3}};
                    BlendImage(ours.get(), {0, 0, 12, 3}, image.get(), corner, false, false, tint.argb,
                               add ? BlendMode::kAdd : BlendMode::kBlend);
                    SDL_SetSurfaceBlendMode(image.get(), add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    SDL_SetSurfaceColorMod(image.get(), Uint8(tint.argb >> 16), Uint8(tint.argb >> 8), Uint8(tint.argb));
                    SDL_SetSurfaceAlphaMod(image.get(), Uint8(tint.argb >> 24));
                    SDL_Rect at{2, 0, width, 3};
                    ASSERT_EQ(SDL_BlitSurface(image.get(), nullptr, theirs.get(), &at), 0);
                    for (int y = 0; y < 3; ++y)
                        for (int x = 0; x < 12; ++x)
                            ASSERT_TRUE(Near(rendertest::PixelAt(ours.get(), x, y), rendertest::PixelAt(theirs.get(), x, y), 3))
                                << "at " << x << ", " << y;
                }
            }
        }
    }

    // A see-through fill, as SDL's renderer fills.
    for (int width = 1; width <= 9; ++width) {
        for (const uint32_t colour : {0x80C04020u, 0x01FFFFFFu, 0xFE102030u}) {
            SCOPED_TRACE(::testing::Message() << std::hex << colour << std::dec << ", " << width << " wide");
            SurfacePtr ours = Screen(12, 2), theirs = Screen(12, 2);
            for (int i = 0; i < 24; ++i)
                static_cast<uint32_t*>(ours->pixels)[i] = static_cast<uint32_t*>(theirs->pixels)[i] = uint32_t(random()) | 0xFF000000u;
            BlendFill(ours.get(), {2, 0, width, 2}, colour);
            RendererPtr sdl{SDL_CreateSoftwareRenderer(theirs.get()), &SDL_DestroyRenderer};
            SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl.get(), Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), Uint8(colour >> 24));
            const SDL_Rect area{2, 0, width, 2};
            SDL_RenderFillRect(sdl.get(), &area);
            SDL_RenderFlush(sdl.get());
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_TRUE(Near(rendertest::PixelAt(ours.get(), x, y), rendertest::PixelAt(theirs.get(), x, y), 3))
                        << "at " << x << ", " << y;
        }
    }

    // Opaque: marked so, the same picture; faded, blended as before.
    SurfacePtr image = Screen(7, 2);
    for (int i = 0; i < 14; ++i) static_cast<uint32_t*>(image->pixels)[i] = uint32_t(random()) | 0xFF000000u;
    const SDL_FPoint corner[4] = {{1, 0}, {9.5f, 0}, {9.5f, 2}, {1, 2}};  // stretched a little
    for (const uint32_t tint : {0xFFFFFFFFu, 0xFF8040C0u, 0x80FFFFFFu}) {
        SCOPED_TRACE(tint);
        SurfacePtr blended = Screen(12, 2), copied = Screen(12, 2);
        SDL_FillRect(blended.get(), nullptr, 0xFF203040u);
        SDL_FillRect(copied.get(), nullptr, 0xFF203040u);
        SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
        BlendImage(blended.get(), {0, 0, 12, 2}, image.get(), corner, false, false, tint, BlendMode::kBlend);
        SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
        BlendImage(copied.get(), {0, 0, 12, 2}, image.get(), corner, false, false, tint, BlendMode::kBlend);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_TRUE(Near(rendertest::PixelAt(copied.get(), x, y), rendertest::PixelAt(blended.get(), x, y), 0))
                    << "at " << x << ", " << y;
    }
}

TEST_F(SoftwareDraw, KeepsItsPlaceInTheOrderAndTheClip) {
    // A turned red box under an upright slate card, under a turned red box again.
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#E0E0E0"}]},
        {"name":"Under","rotation":20,"components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg","size":[4,4]}]},
        {"name":"Card","position":[1.5,0,0],"components":[{"type":"SpriteRenderer","sprite":"art/disc_blue.svg",
            "size":[2,2],"sortingOrder":1}]},
        {"name":"Over","position":[3,0,0],"rotation":-10,"components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg",
            "size":[2,2],"sortingOrder":2}]}]})"));
    Draw();
    const Rgb red{0xB8, 0x57, 0x4A}, ground{0xE0, 0xE0, 0xE0};
    EXPECT_TRUE(Near(AtWorld(-1, 0), red, 12));
    const Rgb blue = AtWorld(1.3f, 0);  // the disc covers the box under it
    EXPECT_FALSE(Near(blue, red, 40));
    EXPECT_TRUE(Near(AtWorld(2.5f, 0), red, 12));  // the box over it
    EXPECT_TRUE(Near(AtWorld(-8, 4), ground, 1));

    // A clip keeps what is outside it.
    SDL_Rect clip{0, 0, kWidth / 2, kHeight};
    SDL_RenderSetClipRect(platform->renderer(), &clip);
    Fill(platform->renderer(), ground);
    const RenderContext ctx = RenderContext::For(platform->renderer(), nullptr, kWidth, kHeight);
    auto source = SpriteCache::Instance().Get("art/box_red.svg");
    SpriteQuad q;
    q.size = {6, 6};
    q.rotation = 45;
    EXPECT_TRUE(DrawQuadPixels(ctx, source->Pixels(150, {}), q));
    SDL_RenderSetClipRect(platform->renderer(), nullptr);
    picture.reset(ReadPixels(platform->renderer()));
    EXPECT_TRUE(Near(AtWorld(-1, 0), red, 12));
    EXPECT_TRUE(Near(AtWorld(1, 0), ground, 1));
}

// A turned sprite at rest is drawn from an upright copy of its turned texels: the same
// picture as turning it, there and after it moves; a new turn is drawn turned until it holds.
TEST_F(SoftwareDraw, ATurnAtRestIsCopiedAndLooksTheSame) {
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#405060"}]},
        {"name":"Dial","position":[0.3,0.1,0],"rotation":33,"components":[{"type":"SpriteRenderer",
            "sprite":"art/corner_mark.svg","size":[4,4]}]}]})"));
    auto* dial = World::Instance().Find("Dial");
    auto* sprite = dial->GetComponent<SpriteRenderer>();
    auto turned = [&] {  // the dial turned as it is now, drawn the long way into a fresh frame
        SDL_Surface* screen = Draw();
        const RenderContext ctx = RenderContext::For(platform->renderer(), nullptr, kWidth, kHeight);
        SurfacePtr copy{SDL_DuplicateSurface(screen), &SDL_FreeSurface};
        Fill(platform->renderer(), {0x40, 0x50, 0x60});
        SpriteQuad q = sprite->Quad();
        EXPECT_TRUE(DrawQuadPixels(ctx, sprite->source()->Pixels(100, {}), q));
        picture.reset(ReadPixels(platform->renderer()));
        long differ = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differ += !Near(rendertest::PixelAt(copy.get(), x, y), rendertest::PixelAt(picture.get(), x, y), 0);
        return differ;
    };
    EXPECT_EQ(turned(), 0);  // the scene's own turn: copied from the first frame
    dial->transform().SetPosition({1.3f, -0.9f, 0});
    EXPECT_LE(turned(), kWidth / 4);  // moved: the copy lands within a pixel's rounding
    dial->transform().SetRotation(47);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(turned(), 0);
}

TEST_F(SoftwareDraw, AHugeTurnedSpriteFarPastTheEdgesIsDrawn) {
    // 2000 x 1000 px turned 3 degrees: its corners lie far outside a 480 x 270 screen.
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#000000"}]},
        {"name":"Big","position":[30,-12,0],"rotation":3,"components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg",
            "size":[80,80]}]},
        {"name":"Sliver","rotation":33,"components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg",
            "size":[0.01,3],"sortingOrder":1}]}]})"));
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), {0xB8, 0x57, 0x4A}, 12));
    EXPECT_TRUE(Near(AtWorld(-3, 4), {0xB8, 0x57, 0x4A}, 12));
}

}  // namespace
