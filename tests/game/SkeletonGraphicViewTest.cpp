// A skeleton drawn in the UI: it lands in its rect, follows the rect, and fades with the
// groups above it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GameFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"

namespace {

using engine::World;

// A 960x540 software picture: half the 1080p reference.
class SkeletonGraphicViewTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::width = 960;
        engine::Screen::height = 540;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);

        canvas = World::Instance().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        group = canvas->AddComponent<engine::CanvasGroup>();
        engine::GameObject* card = World::Instance().CreateObject("Lock", &canvas->transform());
        card->SetActive(false);  // set up before it wakes
        rect = card->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {300, 380};
        rect->anchoredPosition = {-500, 0};
        auto* figure = card->AddComponent<engine::SkeletonGraphic>();
        figure->skeletonData.path = "anim/ChapterLock.skel.json";
        card->AddComponent<engine::SkeletonGraphicView>();
        card->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        engine::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        GameTest::TearDown();
    }
    // How many pixels of the padlock's brass a reference rect holds (origin lower left).
    int Brass(engine::Rect r) {
        engine::DrawFrame(renderer);
        int n = 0;
        for (int y = int(r.y / 2); y < int((r.y + r.h) / 2); ++y)
            for (int x = int(r.x / 2); x < int((r.x + r.w) / 2); ++x) {
                const Uint32 v = static_cast<const Uint32*>(surface->pixels)[(539 - y) * (surface->pitch / 4) + x];
                const int red = int(v >> 16 & 255), green = int(v >> 8 & 255), blue = int(v & 255);
                n += red > 140 && green > 100 && blue < 110 && red > blue + 50 ? 1 : 0;
            }
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(SkeletonGraphicViewTest, TheFigureIsDrawnAtItsRectAndFadesWithItsGroup) {
    // The rect's centre is 500 reference pixels left of the screen's: (460, 540).
    const engine::Rect atCard{400, 480, 120, 120};
    const engine::Rect elsewhere{1340, 480, 120, 120};
    EXPECT_GT(Brass(atCard), 500);
    EXPECT_EQ(Brass(elsewhere), 0);

    rect->anchoredPosition = {440, 0};  // moved: the figure goes with it
    EXPECT_EQ(Brass(atCard), 0);
    EXPECT_GT(Brass(elsewhere), 500);

    group->alpha = 0;
    EXPECT_EQ(Brass(elsewhere), 0);
}

}  // namespace
