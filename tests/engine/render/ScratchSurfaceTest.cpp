// Scratching through the real input path: mouse presses at screen positions, frames stepped.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/ScratchSurface.h"

using namespace engine;
using rendertest::Near;
using rendertest::RenderFixture;

namespace {

class Scratch : public RenderFixture {
protected:
    // World point -> screen pixels (origin lower left) for the fixture's camera.
    static Vec2 Screen(float x, float y) { return {kWidth / 2 + x * 25, kHeight / 2 + y * 25}; }
    void Step() { World::Instance().Step(1.f / 60.f); }
    void Down(float x, float y) {
        Input::Push({InputEvent::Kind::MouseDown, Screen(x, y), 0});
        Step();
    }
    void Move(float x, float y) {
        Input::Push({InputEvent::Kind::MouseMove, Screen(x, y), 0});
        Step();
    }
    void Up(float x, float y) {
        Input::Push({InputEvent::Kind::MouseUp, Screen(x, y), 0});
        Step();
    }
    ScratchSurface* Card() { return World::Instance().Find("Card")->GetComponent<ScratchSurface>(); }
};

constexpr const char* kColourCard = R"({"objects":[
    {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#E8E0D0"}]},
    {"name":"Card","components":[{"type":"ScratchSurface","size":[4,4],"brushRadius":0.5,"coverColor":"#807060"}]}]})";

TEST_F(Scratch, AStrokeErasesItsBandAndReportsTheFraction) {
    ASSERT_TRUE(Load(kColourCard));
    ScratchSurface* card = Card();
    std::vector<float> reports;
    card->onEraseProgress.AddListener([&](float f) { reports.push_back(f); });

    // Across the whole card in one move, from outside to outside: a band 1 unit high of 4.
    Down(-3, 0);
    EXPECT_FALSE(card->isScratching());
    Move(3, 0);
    Up(3, 0);
    EXPECT_FLOAT_EQ(card->eraseFraction(), 0.25f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports.back(), 0.25f);

    // Pressed over the card it scratches; lifting the finger stops it.
    Down(0, 1.5f);
    EXPECT_TRUE(card->isScratching());
    Move(0, 1.6f);
    EXPECT_TRUE(card->isScratching());
    Up(0, 1.6f);
    EXPECT_FALSE(card->isScratching());
    const float afterDab = card->eraseFraction();
    EXPECT_GT(afterDab, 0.25f);
    EXPECT_FLOAT_EQ(reports.back(), afterDab);

    // Disabled, nothing is erased; enabled again, it is.
    card->Disable();
    Down(0, -1.5f);
    Move(1, -1.5f);
    EXPECT_FALSE(card->isScratching());
    Up(1, -1.5f);
    EXPECT_FLOAT_EQ(card->eraseFraction(), afterDab);
    card->Enable();
    Down(0, -1.5f);
    Up(0, -1.5f);
    EXPECT_GT(card->eraseFraction(), afterDab);

    // Reset covers everything again without a report.
    const size_t count = reports.size();
    card->Reset();
    EXPECT_FLOAT_EQ(card->eraseFraction(), 0);
    EXPECT_EQ(reports.size(), count);
}

TEST_F(Scratch, TheCoverIsDrawnWithTheErasedPartsOpen) {
    ASSERT_TRUE(Load(kColourCard));
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), {0x80, 0x70, 0x60}));
    Down(-3, 0);
    Move(3, 0);
    Up(3, 0);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), {0xE8, 0xE0, 0xD0}));      // scratched open
    EXPECT_TRUE(Near(AtWorld(1, 1.5f), {0x80, 0x70, 0x60}));  // still covered
    EXPECT_TRUE(Near(AtWorld(-3, 0), {0xE8, 0xE0, 0xD0}));     // outside the card
}

// A sprite as the cover: the prize under it shows through, and only the sprite's opaque
// part counts towards the fraction.
TEST_F(Scratch, ASpriteCoverCountsOnlyItsOpaquePart) {
    ASSERT_TRUE(Load(R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera","backgroundColor":"#E8E0D0"}]},
        {"name":"Prize","scale":[0.8,1.2],"components":[{"type":"SpriteRenderer","sprite":"art/box_red.svg","sortingOrder":-1}]},
        {"name":"Card","components":[{"type":"SpriteRenderer","sprite":"art/leaf_green.svg"},
                                      {"type":"ScratchSurface","brushRadius":0.2}]}]})"));
    ScratchSurface* card = Card();
    Step();
    // The leaf is 1.6 x 2.4 units; its top corners are transparent.
    Down(-0.75f, 1.15f);
    Up(-0.75f, 1.15f);
    EXPECT_FLOAT_EQ(card->eraseFraction(), 0);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0.3f, 0), {0x6B, 0x8F, 0x5E}));
    Down(-1, 0);
    Move(1, 0);
    Up(1, 0);
    EXPECT_GT(card->eraseFraction(), 0.05f);
    EXPECT_LT(card->eraseFraction(), 0.5f);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0.3f, 0), {0xB8, 0x57, 0x4A}));   // the prize shows through
    EXPECT_TRUE(Near(AtWorld(0.15f, 0.6f), {0x6B, 0x8F, 0x5E}));  // the leaf above the stroke

    // Scrubbing the whole leaf clears it completely.
    card->brushRadius = 2;
    Down(0, 0);
    Up(0, 0);
    EXPECT_FLOAT_EQ(card->eraseFraction(), 1);
}

}  // namespace
