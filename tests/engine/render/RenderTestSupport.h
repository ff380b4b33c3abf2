#pragma once
// A software renderer at a small screen size and the fixture art as the asset folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/base/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screenshot.h"

namespace rendertest {

// Beside this file (absolute in our builds), else from the repository root where CTest runs.
inline std::string FixtureRoot() {
    std::error_code ec;
    const auto here = std::filesystem::path(GALLERY_TEST_DIR) / "fixtures";
    if (std::filesystem::is_directory(here, ec)) return here.string();
    return std::filesystem::absolute("tests/engine/render/fixtures").string();
}

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(SDL_Surface* s, int x, int yFromTop) {
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    const uint32_t p = px[size_t(yFromTop) * size_t(s->pitch / 4) + size_t(x)];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 4) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 480, kHeight = 270;  // 25 pixels per world unit at size 5.4

    void SetUp() override {
        previousRoot = engine::AssetRoot();
        engine::SetAssetRoot(FixtureRoot());
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::Screen::width = kWidth;
        engine::Screen::height = kHeight;
        engine::PlatformConfig config;
        config.width = kWidth;
        config.height = kHeight;
        platform = std::make_unique<engine::HeadlessPlatform>();
        platform->Init(config);
        ASSERT_NE(platform->renderer(), nullptr);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::ReleaseRenderer(platform->renderer());
        platform.reset();
        engine::Input::Reset();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        engine::SetAssetRoot(previousRoot);
    }
    bool Load(const std::string& json) {
        return engine::World::Instance().LoadSceneFromText("Test", json, engine::LoadSceneMode::Single);
    }
    // Draws a frame and returns its pixels (freed by the fixture).
    SDL_Surface* Draw() {
        engine::DrawFrame(platform->renderer());
        picture.reset(engine::ReadPixels(platform->renderer()));
        return picture.get();
    }
    // Pixel at world point (x, y) of a camera at the origin with size 5.4.
    Rgb AtWorld(float x, float y) {
        return PixelAt(picture.get(), int(kWidth / 2 + x * 25), int(kHeight / 2 - y * 25));
    }

    std::string previousRoot;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture{nullptr, &SDL_FreeSurface};
};

}  // namespace rendertest
