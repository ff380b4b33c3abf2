// The window backend's coordinate conversions (no window needed).
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

using namespace engine;

namespace {

TEST(SdlPlatform, PointerPositionsBecomePixelsFromTheLowerLeft) {
    struct Case {
        Vec2 point, window, pixels, expected;
    };
    const Case cases[] = {
        {{0, 0}, {1280, 720}, {1280, 720}, {0.5f, 719.5f}},           // top-left pixel
        {{1279, 719}, {1280, 720}, {1280, 720}, {1279.5f, 0.5f}},     // bottom-right pixel
        {{640, 360}, {1280, 720}, {2560, 1440}, {1281, 719}},         // a HiDPI display, twice the pixels
    };
    for (const auto& c : cases) {
        const Vec2 p = SdlPlatform::WindowPointToScreen(c.point.x, c.point.y, c.window, c.pixels);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
    const Vec2 touch = SdlPlatform::TouchToScreen(0.5f, 0.25f, {1920, 1080});
    EXPECT_FLOAT_EQ(touch.x, 960);
    EXPECT_FLOAT_EQ(touch.y, 810);
}

TEST(SdlPlatform, IsTheWindowBackend) {
    auto window = CreatePlatform(true);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->headless());
    EXPECT_NE(dynamic_cast<SdlPlatform*>(window.get()), nullptr);
    auto headless = CreatePlatform(false);
    ASSERT_NE(headless, nullptr);
    EXPECT_TRUE(headless->headless());
    EXPECT_NE(dynamic_cast<HeadlessPlatform*>(headless.get()), nullptr);
}

}  // namespace
