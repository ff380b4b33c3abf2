// The gallery walk through the real input path: where the strip starts, flicks and drags,
// the snap, the panel's fade, the pool of paintings, and the press tint on a painting.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "GalleryFixture.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/controller/DeveloperManager.h"
#include "game/level/LevelItem.h"
#include "game/ui/UIManager.h"

namespace gallerytest {
namespace {

using Amberlane::Controller::DeveloperManager;
using Amberlane::Level::LevelItem;

constexpr float kD = 8;  // the scene's spacing

std::set<int> Passed(int first, int last) {
    std::set<int> s;
    for (int id = first; id <= last; ++id) s.insert(id);
    return s;
}

class LevelItemControllerTest : public GalleryTest {
protected:
    void TearDown() override { DeveloperManager::SetOpenLevel(false); }

    // The pool in strip order: ids shown, and whether each sits where its id belongs.
    std::vector<int> PoolIds() const {
        std::vector<int> ids;
        for (const auto& handle : strip->levelItemList) {
            const LevelItem* item = handle.Get();
            ids.push_back(item ? item->levelId() : -1000);
            if (item) {
                const float expected = float(item->levelId() - strip->minDisplayLevelId) * kD;
                EXPECT_NEAR(item->transform().localPosition().x, expected, 1e-3f) << "painting " << item->levelId();
            }
        }
        return ids;
    }
    static bool Consecutive(const std::vector<int>& ids) {
        for (size_t i = 1; i < ids.size(); ++i)
            if (ids[i] != ids[i - 1] + 1) return false;
        return !ids.empty();
    }
    std::string Title() const { return Get<engine::Text>("ChooseLevelCanvas/LevelInfo/Title")->text; }
    std::string Narrative() const { return Get<engine::Text>("ChooseLevelCanvas/LevelInfo/Content")->text; }
};

TEST_F(LevelItemControllerTest, ANewPlayerFacesTheFirstPaintingWithItsTitleAndNoNarrative) {
    Start();
    OpenGallery(1);
    h.Wait(1.2f);
    EXPECT_FLOAT_EQ(StripX(), 0.f);
    EXPECT_EQ(strip->currentDisplayId, 1);
    EXPECT_EQ(Title(), "The Tadpole");
    EXPECT_EQ(Narrative(), "");
    const std::vector<int> ids = PoolIds();
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    // The first painting is lit, the second hangs under a cover.
    const LevelItem* first = strip->levelItemList.front().Get();
    const LevelItem* second = std::next(strip->levelItemList.begin())->Get();
    EXPECT_TRUE(first->sporLightState);
    EXPECT_TRUE(first->maskRen->sprite.path.empty());
    EXPECT_EQ(first->ren->sprite.path, "art/gallery/paintings/001.svg");
    EXPECT_FALSE(second->sporLightState);
    EXPECT_FALSE(second->maskRen->sprite.path.empty());
}

TEST_F(LevelItemControllerTest, ThePlayerFacesTheFirstUnplayedPaintingAfterAOneSecondWalk) {
    Start({.passed = Passed(1, 6)});
    OpenGallery(1);
    h.Wait(0.5f);
    EXPECT_LT(StripX(), 0.f);
    EXPECT_GT(StripX(), -6 * kD);
    h.Wait(0.55f);
    EXPECT_NEAR(StripX(), -6 * kD, 1e-3f);
    EXPECT_EQ(strip->currentDisplayId, 7);
    EXPECT_EQ(strip->levelIndex, 7);
    EXPECT_EQ(Title(), "Coloured Tiles");
    EXPECT_TRUE(Consecutive(PoolIds()));
}

struct WalkStartCase {
    const char* what;
    std::set<int> passed;
    int backTo;  // -1: no back-to-gallery request
    bool openLevel;
    int chapter;
    int expectedId;
};

class WalkStart : public LevelItemControllerTest, public testing::WithParamInterface<WalkStartCase> {};

TEST_P(WalkStart, TheStripWalksToTheStartingPaintingInOneSecond) {
    const WalkStartCase& c = GetParam();
    Start({.passed = c.passed});
    DeveloperManager::SetOpenLevel(c.openLevel);
    if (c.backTo >= 0) Amberlane::Controller::SceneController::instance()->ForceBackToGallery(c.backTo);
    OpenGallery(c.chapter);
    h.Wait(1.05f);
    EXPECT_EQ(strip->currentDisplayId, c.expectedId);
    EXPECT_NEAR(StripX(), -kD * float(c.expectedId - strip->minDisplayLevelId), 1e-3f);
    EXPECT_FALSE(Amberlane::Controller::SceneController::instance()->isBackToGallery);  // used up
}

INSTANTIATE_TEST_SUITE_P(
    Gallery, WalkStart,
    testing::Values(
        WalkStartCase{"back from level 9 faces painting 9, not the first unplayed", Passed(1, 12), 8, false, 1, 9},
        WalkStartCase{"every painting of the chapter passed: the last one", Passed(1, 15), -1, false, 1, 15},
        WalkStartCase{"only some levels passed: the one after the last passed", {1, 4}, -1, false, 1, 5},
        WalkStartCase{"the developer's open-level switch: the chapter's last", {}, -1, true, 2, 32},
        WalkStartCase{"a request beyond the chapter: its last painting", {}, 40, false, 1, 15}),
    [](const testing::TestParamInfo<WalkStartCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(LevelItemControllerTest, FlicksStepOnePaintingFrom50PixelsAndTheFirstReleaseOnlySnaps) {
    Start({.passed = Passed(1, 14)});
    OpenGallery(1);
    h.Wait(1.1f);
    ASSERT_EQ(strip->currentDisplayId, 15);  // faces the last painting
    // The first release after entering only snaps, however far the flick.
    Flick(+60);
    Settle();
    EXPECT_EQ(strip->currentDisplayId, 15);
    EXPECT_NEAR(StripX(), -14 * kD, 1e-3f);

    struct Stroke {
        float pixels;
        int expectedId;
    };
    const Stroke strokes[] = {
        {+40, 15},  // too short: snaps back
        {+60, 14},  // towards larger x: the painting before
        {-40, 14},
        {-60, 15},  // towards smaller x: the next painting
        {-60, 15},  // past the last painting: no step, it snaps back to it
        {+49, 15},
        {+51, 14},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.pixels);
        Flick(s.pixels);
        Settle();
        EXPECT_EQ(strip->currentDisplayId, s.expectedId);
        EXPECT_NEAR(StripX(), -kD * float(s.expectedId - 1), 1e-3f);
        EXPECT_EQ(strip->currentLevelIndex, strip->levelIndex);
    }
}

TEST_F(LevelItemControllerTest, ADragThatMovesTheFocusByItselfAddsNoFlickStep) {
    Start();
    OpenGallery(1);
    h.Wait(0.7f);
    Flick(-10);  // the first release: only a snap
    Settle();
    // 0.7 of a spacing to the left: the focus passes half-way on its own.
    Flick(-0.7f * kD * 100, 0.5f);
    Settle();
    EXPECT_EQ(strip->currentDisplayId, 2);
    EXPECT_NEAR(StripX(), -kD, 1e-3f);
    // Released short of half-way, the same drag is a flick and steps once.
    Flick(-0.4f * kD * 100, 0.5f);
    Settle();
    EXPECT_EQ(strip->currentDisplayId, 3);
}

TEST_F(LevelItemControllerTest, ThePanelIsOpaqueAtAPaintingAndClearHalfWay) {
    Start();
    OpenGallery(1);
    const auto* group = Get<engine::CanvasGroup>("ChooseLevelCanvas/LevelInfo");
    h.Wait(0.7f);  // the black overlay takes no input while it opens
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    // Held at a quarter, then at a half spacing.
    ASSERT_TRUE(h.Press(engine::Vec2{4.f, 1.f}));
    ASSERT_TRUE(h.Move(engine::Vec2{4.f - 0.25f * kD, 1.f}, 0.2f));
    h.RunFrames(2);
    EXPECT_NEAR(strip->alphaValue, 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    ASSERT_TRUE(h.Move(engine::Vec2{4.f - 0.5f * kD + 0.01f, 1.f}, 0.2f));
    h.RunFrames(2);
    EXPECT_LT(strip->alphaValue, 0.02f);
    ASSERT_TRUE(h.Release());
    Settle();
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST_F(LevelItemControllerTest, WalkingAllOfChapterTwoRecyclesFivePaintingsAndShowsConsecutiveIds) {
    Start({.passed = Passed(1, 32)});
    OpenGallery(2);
    h.Wait(1.1f);  // it faces the last painting
    Flick(+10);    // the first release only snaps
    Settle();
    EXPECT_EQ(strip->createdItemCount(), 5);
    // Back to the first painting and out to the last again, one flick at a time.
    for (int expected = 31; expected >= 16; --expected) {
        Flick(+60);
        Settle();
        ASSERT_EQ(strip->currentDisplayId, expected);
        const std::vector<int> ids = PoolIds();
        ASSERT_TRUE(Consecutive(ids)) << expected;
        EXPECT_GE(expected, ids.front());
        EXPECT_LE(expected, ids.back());
    }
    EXPECT_EQ(PoolIds(), (std::vector<int>{16, 17, 18, 19, 20}));
    for (int expected = 17; expected <= 32; ++expected) {
        Flick(-60);
        Settle();
        ASSERT_EQ(strip->currentDisplayId, expected);
        ASSERT_TRUE(Consecutive(PoolIds())) << expected;
    }
    EXPECT_EQ(PoolIds(), (std::vector<int>{28, 29, 30, 31, 32}));
    EXPECT_EQ(strip->createdItemCount(), 5);
    EXPECT_EQ(strip->levelItemList.size(), 5u);
    EXPECT_EQ(engine::World::Instance().FindObjectsOfType<LevelItem>().size(), 5u);  // the template is off
}

TEST_F(LevelItemControllerTest, APressOnALitPaintingTintsItUntilReleasedOrDraggedOff) {
    Start();
    OpenGallery(1);
    h.Wait(0.6f);
    const LevelItem* first = strip->levelItemList.front().Get();
    const engine::SpriteRenderer* picture = first->ren.Get();
    const float resting = picture->color.r;

    // Held still: it darkens, and stays the painting being pressed.
    ASSERT_TRUE(h.Press(engine::Vec2{-1.f, 1.f}));
    ASSERT_TRUE(h.Move(engine::Vec2{-1.f + 0.1f, 1.f}, 0.4f));  // 10 px: still a press
    EXPECT_LT(picture->color.r, resting - 0.1f);
    EXPECT_EQ(strip->lvItem.Get(), first);
    // 16 px from where it was pressed: a drag now, the colour comes back.
    ASSERT_TRUE(h.Move(engine::Vec2{-1.f + 0.16f, 1.f}, 0.05f));
    EXPECT_EQ(strip->lvItem.Get(), nullptr);
    h.Wait(0.4f);
    EXPECT_NEAR(picture->color.r, resting, 0.01f);
    // Released as a swipe, not a tap that would start the level.
    ASSERT_TRUE(h.Move(engine::Vec2{-1.f + 0.45f, 1.f}, 0.05f));
    ASSERT_TRUE(h.Release());

    // A covered painting never darkens.
    Settle();
    const LevelItem* second = std::next(strip->levelItemList.begin())->Get();
    ASSERT_TRUE(h.Press(engine::Vec2{kD - 1.f, 1.f}));
    h.Wait(0.4f);
    EXPECT_NEAR(second->ren->color.r, 1.f, 0.01f);
    ASSERT_TRUE(h.Release());
}

TEST_F(LevelItemControllerTest, AChapterWithoutPaintingsBuildsNothingAndSaysSo) {
    Start();
    OpenGallery(9);
    h.Wait(0.5f);
    EXPECT_TRUE(strip->levelItemList.empty());
    EXPECT_EQ(strip->createdItemCount(), 0);
    EXPECT_TRUE(h.ExpectLog("[LevelItemController] Chapter 9 has no paintings to walk"));
    Flick(-60);
    h.Wait(0.5f);
    EXPECT_EQ(h.Find("LevelItemController")->transform().position().x, 0.f);
}

// The gallery's way out: its back button and the back key each lead to the menu once, where
// the chapter panel opens again.
class GalleryBackTest : public GalleryTest, public testing::WithParamInterface<bool> {};

TEST_P(GalleryBackTest, LeadsToTheMenuOnceWithTheChapterPanelOpen) {
    const bool byKey = GetParam();
    Start();
    OpenGallery(1);
    h.Wait(1.2f);  // the black fade-in is over
    const int loads = engine::EngineLog::CountContaining("[SceneController] Load scene: Menu");
    for (int press = 0; press < 2; ++press) {
        if (byKey) ASSERT_TRUE(h.Key(engine::Key::Escape));
        else ASSERT_TRUE(h.Tap("ChooseLevelCanvas/BackButton"));
    }
    ASSERT_TRUE(h.UntilScene("Menu", 3));
    h.RunFrames(2);
    h.Wait(1.f);
    EXPECT_EQ(engine::EngineLog::CountContaining("[SceneController] Load scene: Menu"), loads + 1);
    EXPECT_TRUE(Amberlane::UI::UIManager::Instance()->IsShowingUI()) << "the chapter panel";
    EXPECT_TRUE(h.ExpectActive("ChapterSelectionUI"));
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryBackTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "BackKey" : "BackButton"; });

}  // namespace
}  // namespace gallerytest
