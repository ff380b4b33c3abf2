// Level 43 (scene "3_11"), the five cubes and the lamp, played by dragging cubes onto each
// other by what is painted on them, pulling the lamp cord and pulling the door down. The
// last painting of chapter 3: its pass leads through comic 3 to chapter 4's unlock.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LevelPlayTest.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controller/MainController.h"
#include "game/ui/ChapterUI.h"
#include "game/ui/UIManager.h"

namespace {

using Amberlane::Controller::MainController;

constexpr int kCubes = 5;
// Where each painted piece belongs, as the picture shows it: the ground in the middle, his
// head top left, hers top right, his coat bottom left, her dress bottom right.
const std::map<std::string, std::string> kPlace = {{"middle", "Slots/Middle"},    {"tl", "Slots/TopLeft"},
                                                   {"tr", "Slots/TopRight"},     {"bl", "Slots/BottomLeft"},
                                                   {"br", "Slots/BottomRight"}};

class Level_3_11 : public gametest::LevelPlayTest {
protected:
    // A player who has come this far has chapter 3 open.
    void SetUp() override {
        harness::HarnessOptions options;
        options.prefs = {{"Chapter", engine::StoredValue(3)}};
        Play("3_11", 43, options);
    }
    static std::string Cube(int k) { return "Room/Cubes/Cube" + std::to_string(k); }
    std::string Piece(int k) const {
        const std::string path = Get<engine::SpriteRenderer>(Cube(k))->sprite.path;  // .../cube_<piece>.svg
        return path.substr(path.rfind("cube_") + 5, path.size() - path.rfind("cube_") - 9);
    }
    // The cube standing on a slot now.
    int CubeOn(const std::string& slot) const {
        for (int k = 0; k < kCubes; ++k)
            if (engine::Vec3::Distance(Position(Cube(k)), Position(slot)) < 0.3f) return k;
        return -1;
    }
    // Carries cube `held` onto cube `onto` round the edge of the room, past no other cube.
    void Swap(int held, int onto) {
        const engine::Vec3 from = Position(Cube(held));
        const engine::Vec3 to = Position(Cube(onto));
        const float fromSide = from.x >= 0 ? 7.5f : -7.5f;
        const float toSide = to.x >= 0 ? 7.5f : -7.5f;
        ASSERT_TRUE(h.Press(Cube(held)));
        h.Move(engine::Vec2{fromSide, from.y}, 0.2f);
        if (fromSide != toSide) {
            h.Move(engine::Vec2{fromSide, -5.2f}, 0.2f);
            h.Move(engine::Vec2{toSide, -5.2f}, 0.4f);
        }
        h.Move(engine::Vec2{toSide, to.y}, 0.2f);
        h.Move(engine::Vec2{to.x, to.y}, 0.3f);
        h.Release();
        h.Wait(0.7f);
    }
    // Puts every cube on its place.
    void Arrange() {
        for (const auto& [piece, slot] : kPlace) {
            const int there = CubeOn(slot);
            ASSERT_GE(there, 0) << slot;
            if (Piece(there) == piece) continue;
            int mine = 0;
            while (Piece(mine) != piece) ++mine;
            Swap(mine, there);
            ASSERT_EQ(Piece(CubeOn(slot)), piece);
        }
    }
    void PullCord() {
        ASSERT_TRUE(h.Drag("Switch", engine::Vec2{8.2f, -0.2f}, 0.3f));
        h.Wait(0.7f);
    }
    bool LampOn() const { return Visible("CubeWall"); }
    bool Gathered() const {
        for (int k = 0; k < kCubes; ++k)
            if (!Visible(Cube(k) + "/Mark")) return false;
        return true;
    }
    void PassTheLevel() {
        h.Wait(0.6f);  // the cubes settle on their slots
        Arrange();
        Shot("arranged");
        PullCord();
        Shot("gathered");
        ASSERT_TRUE(LampOn() || Visible("Room/TouchWall"));
        EXPECT_EQ(Played("L43_Open_Light"), 1);
        // The door is down over the picture before the wall lifts: a pull then does nothing.
        h.Wait(1.6f);
        ASSERT_TRUE(Visible("Room/Door"));
        ASSERT_TRUE(Visible("Room/TouchWall"));
        ASSERT_TRUE(h.Drag(engine::Vec2{0, 1.5f}, engine::Vec2{0, -5.2f}, 0.2f));
        EXPECT_NEAR(Position("Room/Door").y, -0.18f, 0.01f);
        h.Wait(0.7f);  // the rest of the closing animation
        EXPECT_FALSE(Visible("Room/TouchWall"));
        EXPECT_FALSE(Visible("Room/Cubes"));
        Shot("door");
        // Not far enough: it springs back up.
        ASSERT_TRUE(h.Drag("Room/Door", engine::Vec2{0, -3.0f}, 0.3f));
        h.Wait(0.7f);
        EXPECT_NEAR(Position("Room/Door").y, -0.18f, 0.01f);
        // Taken at its top and pulled to the bottom of the screen, it goes.
        ASSERT_TRUE(h.Drag(engine::Vec2{0, 1.5f}, engine::Vec2{0, -5.2f}, 0.4f));
        EXPECT_TRUE(h.ExpectSound("L20_WoodenDoorOpen"));
        h.Wait(2.1f);
        EXPECT_TRUE(Visible("Room/Frame/Eyes"));
        EXPECT_TRUE(h.ExpectSound("U1_ParentsDie"));
        Shot("eyes");
        EXPECT_TRUE(NotPassed());
        ASSERT_TRUE(h.RunUntil([&] { return PanelOpen(); }, 3));
    }
};

TEST_F(Level_3_11, TheLampWithOneCubeWrongGathersThemAndSpreadsThemAgain) {
    h.Wait(0.6f);
    Arrange();
    Swap(CubeOn("Slots/TopLeft"), CubeOn("Slots/TopRight"));  // the two heads change places
    ASSERT_EQ(Piece(CubeOn("Slots/TopLeft")), "tr");
    PullCord();
    EXPECT_TRUE(LampOn());
    EXPECT_TRUE(Gathered());
    Shot("wrong");
    // Gathered, the cubes take no drag: they stay drawn in.
    h.Drag(Cube(0), engine::Vec2{0, -4.f}, 0.3f);
    h.Wait(2.0f);
    EXPECT_TRUE(Gathered());
    EXPECT_FALSE(Visible("Room/TouchWall"));
    // The cord again: the lamp goes off, the cubes go back to their slots and can be moved.
    PullCord();
    EXPECT_FALSE(LampOn());
    EXPECT_EQ(Played("L43_Close_Light"), 1);
    EXPECT_FALSE(Visible(Cube(0) + "/Mark"));
    EXPECT_GE(CubeOn("Slots/Middle"), 0);
    Arrange();
    PullCord();
    h.Wait(2.5f);
    EXPECT_TRUE(Visible("Room/Door"));
    EXPECT_TRUE(NotPassed());
}

// The last painting of chapter 3: the pass leads to comic 3, and from it to the menu, where
// the chapter panel opens by itself and chapter 4 unlocks.
TEST_F(Level_3_11, ThePassEndsChapterThreeThroughComicThreeToChapterFoursUnlock) {
    PassTheLevel();
    ASSERT_TRUE(Passed());
    MainController* main = MainController::instance();
    EXPECT_TRUE(main->isPlayComic);
    EXPECT_EQ(main->PlayComicChapter, 3);
    EXPECT_EQ(main->CurrentChapter, 4);
    EXPECT_TRUE(h.ExpectPref("Chapter", 4));
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", 1));
    EXPECT_TRUE(h.ExpectLog("Resurrection"));

    h.Wait(1.0f);
    ASSERT_TRUE(h.Tap("ContinueButton"));
    ASSERT_TRUE(h.UntilScene("Comic", 5));
    h.RunFrames(2);
    EXPECT_TRUE(h.ExpectActive("Page/Comic3", true));
    h.Wait(4.0f);
    ASSERT_TRUE(h.Tap("ContinueButton"));
    ASSERT_TRUE(h.UntilScene("Menu", 6));
    ASSERT_TRUE(h.RunUntil([] { return engine::EngineLog::CountContaining("[Chapter] Chapter will be opened, Chapter: 4") == 1; }, 3));
    EXPECT_TRUE(Amberlane::UI::UIManager::Instance()->IsShowingUI());
    h.Wait(8.5f);
    EXPECT_TRUE(h.ExpectPref("IsUnlockChapter", engine::StoredValue(0)));
    auto* card4 = Get<Amberlane::UI::ChapterUI>("ChapterSelectionUI/Window/Cards/Chapter4");
    ASSERT_NE(card4, nullptr);
    EXPECT_TRUE(card4->isChapterOpened);
}

}  // namespace
