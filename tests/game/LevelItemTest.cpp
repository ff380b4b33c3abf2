// One painting of the gallery strip: its picture by three-digit id, its cover while unlit,
// and the press tint that only a lit painting shows.
#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/SaveController.h"
#include "game/level/LevelItem.h"
#include "game/ui/UI_PressFeedback.h"

namespace {

using Amberlane::Controller::DeveloperManager;
using Amberlane::Controller::SaveController;
using Amberlane::Controller::SaveOption;
using Amberlane::Level::LevelItem;
using engine::SpriteRenderer;
using engine::World;

// Builds one painting by hand, with no gallery scene: a picture, a cover as its child, and the
// press feedback, all wired into the LevelItem under test. The tests drive it through UpdateItem
// and the click methods and read the result from the two renderers.
class LevelItemTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartProgress();
        engine::GameObject* painting = World::Instance().CreateObject("Painting");
        picture = painting->AddComponent<SpriteRenderer>();
        cover = World::Instance().CreateObject("Cover", &painting->transform())->AddComponent<SpriteRenderer>();
        feedback = painting->AddComponent<Amberlane::UI::UI_PressFeedback>();
        item = painting->AddComponent<LevelItem>();
        // No scene file fills these references here, so they must be set before the first
        // UpdateItem call.
        item->ren = picture;
        item->maskRen = cover;
        item->sprite_Feedback = feedback;
        // Three covers are the smallest list that leaves a choice, since the last one is never
        // drawn: covers 1 and 2 can appear, cover 3 cannot.
        for (const char* c : {"art/gallery/cover_1.svg", "art/gallery/cover_2.svg", "art/gallery/cover_3.svg"})
            item->mask.push_back({c});
        Frames(1);
    }
    void TearDown() override {
        // The switches are static and outlive the fixture, so they are put back before the base
        // class tears down.
        DeveloperManager::SetDeveloperMode(false);
        DeveloperManager::SetOpenLevel(false);
        GameTest::TearDown();
    }

    SpriteRenderer* picture = nullptr;
    SpriteRenderer* cover = nullptr;
    Amberlane::UI::UI_PressFeedback* feedback = nullptr;
    LevelItem* item = nullptr;
};

TEST_F(LevelItemTest, ThePictureIsTheAtlasEntryNamedByTheIdInThreeDigits) {
    // One-digit and two-digit ids show the padding: 7 gives 007 and 16 gives 016. The ids are out
    // of order, so each call has to replace the picture of the one before.
    const std::pair<int, const char*> cases[] = {
        {1, "art/gallery/paintings/001.svg"}, {16, "art/gallery/paintings/016.svg"},
        {53, "art/gallery/paintings/053.svg"}, {7, "art/gallery/paintings/007.svg"}};
    for (const auto& [id, path] : cases) {
        item->UpdateItem(id);
        EXPECT_EQ(picture->sprite.path, path);
        EXPECT_EQ(item->levelId(), id);
    }
    item->atlas = "art/other/";  // a trailing slash is not doubled
    item->UpdateItem(9);
    EXPECT_EQ(picture->sprite.path, "art/other/009.svg");
}

TEST_F(LevelItemTest, LitPaintingsShowNoCoverAndUnlitOnesACoverThatIsNeverTheLastOfTheList) {
    item->UpdateItem(1);  // the first painting is always lit
    EXPECT_TRUE(item->sporLightState);
    EXPECT_TRUE(cover->sprite.path.empty());

    // A fixed seed makes the draws the same on every run, so the counts below cannot fail by
    // chance.
    engine::Random::Seed(3);
    std::map<std::string, int> drawn;
    // Two covers share 300 draws, about 150 each. The limit of 100 leaves room for an uneven
    // spread but still catches a strong bias.
    for (int i = 0; i < 300; ++i) {
        item->UpdateItem(5);
        EXPECT_FALSE(item->sporLightState);
        ++drawn[cover->sprite.path];
    }
    // The size is checked before the lookups below, because operator[] on a map adds a missing key
    // and would change it.
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn["art/gallery/cover_1.svg"], 100);
    EXPECT_GT(drawn["art/gallery/cover_2.svg"], 100);
    EXPECT_EQ(drawn.count("art/gallery/cover_3.svg"), 0u);

    // Passing a level lights the next painting, so saving 4 is what lights 5. The item takes up
    // the new state at its next UpdateItem.
    SaveController::instance().SaveData(4, true, SaveOption::passState);  // lights 5
    item->UpdateItem(5);
    EXPECT_TRUE(item->sporLightState);
    EXPECT_TRUE(cover->sprite.path.empty());

    // Leaving out the last cover would leave nothing to draw from a list of one, so here the
    // single cover is used.
    item->mask.resize(1);  // one cover: always that one
    item->UpdateItem(9);
    EXPECT_EQ(cover->sprite.path, "art/gallery/cover_1.svg");
    item->mask.clear();  // none: nothing hangs there, and it says so once
    item->UpdateItem(10);
    item->UpdateItem(11);
    EXPECT_TRUE(cover->sprite.path.empty());
    EXPECT_EQ(engine::EngineLog::CountContaining("[LevelItem] No covers"), 1);
}

TEST_F(LevelItemTest, UnderTheDeveloperSwitchesOnlyThePictureChanges) {
    item->UpdateItem(6);
    // A copy, because the next UpdateItem works on the same renderer and the old path is needed
    // for comparison.
    const std::string shownCover = cover->sprite.path;
    ASSERT_FALSE(shownCover.empty());
    DeveloperManager::SetOpenLevel(true);
    // Painting 1 is normally lit and bare. With the switch on, the cover and the unlit state of
    // painting 6 stay, and only the picture is replaced.
    item->UpdateItem(1);
    EXPECT_EQ(picture->sprite.path, "art/gallery/paintings/001.svg");
    EXPECT_EQ(cover->sprite.path, shownCover);
    EXPECT_FALSE(item->sporLightState);
}

TEST_F(LevelItemTest, OnlyALitPaintingDarkensWhenPressedAndEveryReleaseBringsTheColourBack) {
    item->UpdateItem(2);  // unlit
    item->OnClickDown();
    // Long enough for a tint to finish, so an unchanged colour means that none was started.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(picture->color.r, 1.f);

    item->UpdateItem(1);
    item->OnClickDown();
    Seconds(0.4f);
    EXPECT_NEAR(picture->color.r, feedback->pressColor.r, 0.01f);
    // The item turns unlit between press and release. If OnClickUp checked the light as
    // OnClickDown does, the picture would stay dark.
    item->UpdateItem(2);  // a release after it went dark, whatever it shows now
    item->OnClickUp();
    Seconds(0.4f);
    EXPECT_NEAR(picture->color.r, 1.f, 0.01f);
}

}  // namespace
