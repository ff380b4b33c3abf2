// Every scene shows the whole 1920x1080 design at any window shape: narrower screens see more
// above and below, wider ones more at the sides, and no corner of the design is cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "harness/Harness.h"

namespace {

constexpr float kHalfWidth = 9.6f, kHalfHeight = 5.4f;  // world units, the design at 100 px a unit

testing::AssertionResult CornersOnScreen() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return testing::AssertionFailure() << "no main camera";
    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            const engine::Vec3 p = camera->WorldToScreenPoint({sx * kHalfWidth, sy * kHalfHeight, 0});
            if (p.x < -0.5f || p.x > w + 0.5f || p.y < -0.5f || p.y > h + 0.5f)
                return testing::AssertionFailure() << "the corner (" << sx * kHalfWidth << ", " << sy * kHalfHeight
                                                   << ") is at pixel (" << p.x << ", " << p.y << ") of a " << w << "x"
                                                   << h << " screen";
        }
    return testing::AssertionSuccess();
}

// No more zoomed out than it needs: the design touches two opposite edges of the screen.
float ExpectedSize(int width, int height) { return 5.4f * std::max(1.f, (16.f / 9.f) / (float(width) / float(height))); }

struct Shape {
    const char* name;
    int width, height;
};

class CameraFit : public testing::TestWithParam<Shape> {};

TEST_P(CameraFit, EveryKindOfSceneShowsTheWholeDesign) {
    const Shape shape = GetParam();
    harness::Harness h;
    harness::HarnessOptions options;
    options.app.width = shape.width;
    options.app.height = shape.height;
    options.app.sizeGiven = true;
    ASSERT_TRUE(h.Boot(options));
    ASSERT_TRUE(h.UntilScene("Menu", 5));
    // Levels get the fit from their prefab; the other scenes carry it on their camera.
    for (const char* scene : {"Menu", "1_2", "2_8", "4_1", "0_1", "4_11", "ChooseLevel", "Transitions", "Comic"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(h.OpenScene(scene));
        h.RunFrames(2);
        EXPECT_TRUE(CornersOnScreen());
        ASSERT_NE(engine::Camera::main(), nullptr);
        EXPECT_NEAR(engine::Camera::main()->orthographicSize, ExpectedSize(shape.width, shape.height), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraFit,
                         testing::Values(Shape{"FourThree", 1440, 1080}, Shape{"SixteenTen", 1728, 1080},
                                         Shape{"SixteenNine", 1920, 1080}, Shape{"TwentyOneNine", 2520, 1080},
                                         Shape{"Portrait", 1080, 1920}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// A window made narrower in the middle of a level fits again, keeping the level's own zoom.
TEST(CameraFitResize, ANarrowedWindowFitsAgainAndKeepsTheLevelsZoom) {
    harness::Harness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.UntilScene("Menu", 5));
    ASSERT_TRUE(h.OpenScene("2_3"));  // a level that opens zoomed in on its scene
    h.RunFrames(2);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float zoomed = camera->orthographicSize;
    engine::Screen::width = 1440;
    h.RunFrames(1);
    EXPECT_NEAR(camera->orthographicSize, zoomed * (16.f / 9.f) / (4.f / 3.f), 1e-3f);
    engine::Screen::width = 1920;
    h.RunFrames(1);
    EXPECT_NEAR(camera->orthographicSize, zoomed, 1e-3f);
}

}  // namespace
