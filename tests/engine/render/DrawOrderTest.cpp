// The pass: sort order, cameras, and where the world lands on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderPass.h"

using namespace engine;
using rendertest::Near;
using rendertest::RenderFixture;

namespace {

std::vector<std::string>& Drawn() {
    static std::vector<std::string> drawn;
    return drawn;
}

class Probe : public Renderable {
public:
    Probe(std::string name, RenderOrder order, int layer = 0) : name_(std::move(name)), order_(order), layer_(layer) {
        AddRenderable(this);
    }
    RenderOrder renderOrder() const override { return order_; }
    int renderLayer() const override { return layer_; }
    void Draw(RenderContext& ctx) override {
        Drawn().push_back((ctx.camera ? ctx.camera->name() + ":" : std::string()) + name_);
    }

private:
    std::string name_;
    RenderOrder order_;
    int layer_;
};

Camera* MakeCamera(const std::string& name, float depth, Color background, CameraClear clear = CameraClear::SolidColor) {
    GameObject* o = World::Instance().CreateObject(name);
    o->transform().SetPosition({0, 0, -10});
    auto* c = o->AddComponent<Camera>();
    c->depth = depth;
    c->backgroundColor = background;
    c->clearFlags = clear;
    return c;
}

using DrawOrder = RenderFixture;

TEST_F(DrawOrder, SortsByLayerOrderGroupThenFarthestThenOldest) {
    MakeCamera("Cam", 0, Color::Black());
    Drawn().clear();
    // Made in this order; the expected draw order is below.
    Probe a("a", {0, 0, 0, 0});
    Probe b("b", {0, 0, 0, 5});       // same layer and order as a, further away: before it
    Probe c("c", {-100, 9, 0, 0});    // a lower layer beats any order
    Probe d("d", {0, 0, 1, 10});      // a light: after the sprites of its layer and order
    Probe e("e", {0, 0, 0, 0});       // a tie with a: made later, drawn later
    Probe f("f", {0, -1, 0, -50});    // a lower order beats being near
    Probe hidden("hidden", {0, 0, 0, 0}, 5);
    Camera::main()->cullingMask = ~(1 << 5);
    DrawFrame(platform->renderer());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Cam:c", "Cam:f", "Cam:b", "Cam:a", "Cam:e", "Cam:d"}));

    // Leaving the pass (here by destruction) takes an item out of the next frame.
    Drawn().clear();
    { Probe gone("gone", {0, 0, 0, 0}); }
    RemoveRenderable(&e);
    DrawFrame(platform->renderer());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Cam:c", "Cam:f", "Cam:b", "Cam:a", "Cam:d"}));
}

TEST_F(DrawOrder, CamerasDrawInDepthOrderAndClearByTheirFlags) {
    MakeCamera("Late", 2, {0, 0, 1, 1}, CameraClear::Depth);
    MakeCamera("Early", -1, {1, 0, 0, 1});
    Drawn().clear();
    Probe p("p", {});
    int overlayCalls = 0;
    const int overlay = RegisterOverlayPass(10, [&](RenderContext& ctx) {
        EXPECT_EQ(ctx.camera, nullptr);
        ++overlayCalls;
    });
    Draw();
    UnregisterOverlayPass(overlay);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Early:p", "Late:p"}));
    EXPECT_EQ(overlayCalls, 1);
    // The later camera only clears depth, so the first one's red background stays.
    EXPECT_TRUE(Near(AtWorld(0, 0), {255, 0, 0}, 0));

    Camera::main()->gameObject().SetActive(false);  // "Early"
    World::Instance().Find("Late")->GetComponent<Camera>()->clearFlags = CameraClear::SolidColor;
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), {0, 0, 255}, 0));
}

TEST(RenderMapping, TheCameraShowsTheSameWorldAtAnyScreenSize) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1280, 720}, Size{1920, 1080}}) {
        World::Instance().Reset();
        GameObject* o = World::Instance().CreateObject("Cam");
        o->transform().SetPosition({1, 2, -10});
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = 5.4f;
        Screen::width = s.w;
        Screen::height = s.h;
        const RenderContext ctx = RenderContext::For(nullptr, camera, s.w, s.h);
        const float w = float(s.w), h = float(s.h);
        struct Case {
            Vec3 world;
            Vec2 fraction;  // of the screen, from the upper left
        };
        for (const Case& c : {Case{{1, 2, 0}, {0.5f, 0.5f}}, Case{{1 + 9.6f, 2 + 5.4f, 3}, {1, 0}},
                              Case{{1 - 9.6f, 2 - 5.4f, 0}, {0, 1}}, Case{{1 + 4.8f, 2 - 2.7f, 0}, {0.75f, 0.75f}}}) {
            const Vec2 p = ctx.WorldToPixels(c.world);
            EXPECT_NEAR(p.x / w, c.fraction.x, 1e-4) << s.w;
            EXPECT_NEAR(p.y / h, c.fraction.y, 1e-4) << s.w;
            // The same point as the camera's own mapping, with y turned for SDL.
            const Vec3 screen = camera->WorldToScreenPoint(c.world);
            EXPECT_NEAR(p.x, screen.x, 1e-2);
            EXPECT_NEAR(p.y, h - screen.y, 1e-2);
        }
    }
    World::Instance().Reset();
    Screen::width = 1920;
    Screen::height = 1080;
}

}  // namespace
