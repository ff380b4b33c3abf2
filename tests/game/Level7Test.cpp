// Level 7, the coloured tiles, played by tapping tiles. The card shows white, yellow, white /
// red, black, blue / white, black, white; the middle and the top-left tile make it.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayTest.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level7Controller.h"
#include "game/levelitem/Level7Item.h"

namespace {

using Amberlane::Level::Level7Controller;
using Amberlane::Level::Level7Item;

class Level_1_7 : public gametest::LevelPlayTest {
protected:
    void SetUp() override {
        Play("1_7", 7);
    }
    static std::string Tile(int r, int c) { return "Tiles/Tile" + std::to_string(r) + std::to_string(c); }
    void TapTile(int r, int c, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(h.Tap(Tile(r, c)));
            h.Wait(0.1f);
        }
    }
    // The board as its colours read on screen, row by row, as palette indices ("440032030").
    std::string Board() {
        const auto& palette = Get<Level7Controller>("Level7Controller")->color;
        std::string s;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const engine::Color shown = Get<engine::SpriteRenderer>(Tile(r, c))->color;
                char index = '?';
                for (size_t i = 0; i < palette.size(); ++i)
                    if (palette[i] == shown) index = char('0' + i);
                s += index;
            }
        return s;
    }
};

TEST_F(Level_1_7, Solve) {
    EXPECT_EQ(Board(), "440032030");
    Shot("1-start");
    // The middle steps itself and the four beside it, not the corners.
    TapTile(1, 1);
    EXPECT_EQ(Board(), "400143040");
    EXPECT_TRUE(NotPassed());
    Shot("2-middle");
    TapTile(0, 0);
    EXPECT_EQ(Board(), "010243040");
    EXPECT_TRUE(h.ExpectActive("PassScreen", true));
    h.Wait(0.2f);
    EXPECT_TRUE(Passed());
    EXPECT_EQ(Played("U2_Finish"), 1);
    Shot("3-solved");
    // The board takes no more taps.
    ASSERT_TRUE(h.Tap(Tile(2, 2)));
    EXPECT_EQ(Board(), "010243040");
}

TEST_F(Level_1_7, ColoursWrapAndTheWrongTilesDoNotPass) {
    // A corner steps itself and its two neighbours; black wraps to white.
    TapTile(0, 2);
    EXPECT_EQ(Board(), "401033030");
    // Five taps bring every colour round to where it was.
    TapTile(0, 2, 4);
    EXPECT_EQ(Board(), "440032030");
    // Right tiles, wrong counts: the middle twice.
    TapTile(1, 1, 2);
    TapTile(0, 0);
    h.Wait(1.f);
    EXPECT_EQ(Board(), "020304000");
    EXPECT_TRUE(NotPassed());
    EXPECT_TRUE(h.ExpectActive("PassScreen", false));
}

// A board of its own where two tiles belong to no group: one tap changes both and the goal
// holds after each change, but the level is passed once.
TEST(Level7Goal, OneTapThatKeepsTheGoalPassesOnce) {
    engine::World& world = engine::World::Instance();
    world.Reset();
    engine::EngineLog::ClearHistory();
    auto tile = [](const char* name, int start, const char* around) {
        return std::string(R"({ "name": ")") + name + R"(", "components": [
            { "type": "SpriteRenderer" },
            { "type": "Level7Item", "lv7Controller": "Controller", "startColorIndex": )" + std::to_string(start) +
               R"(, "aroundItem": [)" + around + "] } ] }";
    };
    const std::string scene = R"({ "objects": [
        { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Wall", "active": false },
        { "name": "Controller", "components": [ { "type": "Level7Controller",
            "color": [[1, 1, 1, 1], [1, 1, 0, 1], [1, 0, 0, 1], [0, 0, 1, 1], [0, 0, 0, 1]], "passScreen": "Wall",
            "white": ["White"], "pa_Black": ["Black"], "pa_yellow": "Yellow", "pa_Red": "Red", "pa_Blue": "Blue" } ] },
        )" + tile("White", 0, "") + "," + tile("Black", 4, "") + "," + tile("Yellow", 1, "") + "," +
                              tile("Red", 2, "") + "," + tile("Blue", 3, "") + "," + tile("Loose", 0, R"("Spare")") +
                              "," + tile("Spare", 0, "") + "] }";
    ASSERT_TRUE(world.LoadSceneFromText("Fixture", scene, engine::LoadSceneMode::Single));
    world.Step(1.f / 60.f);
    world.Find("Loose")->GetComponent<Level7Item>()->AddAroundColor();
    EXPECT_TRUE(world.Find("Wall") != nullptr);
    // The fixture has no level row, so each pass that reaches the base says so once.
    EXPECT_EQ(engine::EngineLog::CountContaining("[LevelInfomation] Pass of \"Fixture\" ignored"), 1);
    world.Reset();
}

}  // namespace
