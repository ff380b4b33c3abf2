// The window backend's coordinate conversions (no window needed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Platform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

using namespace engine;

namespace {

TEST(SdlPlatform, PointerPositionsBecomePixelsFromTheLowerLeft) {
    struct Case {
        // Points are in window units from the upper left, results in pixels from the lower left.
        Vec2 point, window, pixels, expected;
    };
    // The half is added to the point before scaling, so it lands mid-point: (640 + 0.5) * 2 = 1281
    // across, and 1440 - (360 + 0.5) * 2 = 719 up.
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
    // Touches come as fractions of the screen and get no half-pixel shift: 0.25 down of 1080 is
    // 270, so 1080 - 270 = 810 up.
    const Vec2 touch = SdlPlatform::TouchToScreen(0.5f, 0.25f, {1920, 1080});
    EXPECT_FLOAT_EQ(touch.x, 960);
    EXPECT_FLOAT_EQ(touch.y, 810);
}

TEST(SdlPlatform, IsTheWindowBackend) {
    auto window = CreatePlatform(true);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->headless());
    // The cast pins the concrete class, which headless() alone would not.
    EXPECT_NE(dynamic_cast<SdlPlatform*>(window.get()), nullptr);
    auto headless = CreatePlatform(false);
    ASSERT_NE(headless, nullptr);
    EXPECT_TRUE(headless->headless());
    EXPECT_NE(dynamic_cast<HeadlessPlatform*>(headless.get()), nullptr);
}

}  // namespace

// A GPU renderer is tried only where the system has a graphics device for it.
TEST(SdlPlatform, LooksForAGraphicsDeviceBeforeTryingTheGpu) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at once out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("gallery-dev-" + std::to_string(::getpid()));
    struct Case {
        const char* node;  // made under the fake /dev; empty: nothing
        bool gpu;
    };
    // A dri folder without a card or render node in it does not count.
    const Case cases[] = {{"", false},         {"dri/by-path", false}, {"dri/card0", true},
                          {"dri/renderD128", true}, {"nvidiactl", true},   {"snd/pcmC0D0p", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // Each case starts empty, or a node left by the one before could turn a false case true.
        fs::remove_all(root);
        fs::create_directories(root);
        if (*c.node) {
            // An ofstream makes no folders, so dri or snd must exist first.
            fs::create_directories((root / c.node).parent_path());
            std::ofstream(root / c.node).put('\n');
        }
        EXPECT_EQ(SdlPlatform::HasGraphicsDevice(root.string()), c.gpu);
    }
    fs::remove_all(root);
    EXPECT_FALSE(SdlPlatform::HasGraphicsDevice(root.string()));  // no such folder at all
}
