/*
 * Checks the fixed level table and the chapter arithmetic built on it, then the one query that
 * also depends on saved progress. Ids 0 to 53 have rows, and chapters 1 to 4 divide 1 to 53 at 16,
 * 33 and 44. The same borders are tested through LevelManager, ChapterUtility and Chapters, so
 * moving one means changing the expectations for all three. Apart from the last suite, the tests
 * only query and need no fixture or order.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/level/Chapters.h"
#include "game/level/LevelManager.h"
#include "game/utility/ChapterUtility.h"

namespace {

using Amberlane::Controller::SaveOption;
using Amberlane::Level::ChapterUtility;
using Amberlane::Level::LevelData;
using Amberlane::Level::LevelManager;

TEST(LevelTable, HoldsThePrologueAndTheFiftyThreePaintingsInIdOrder) {
    ASSERT_EQ(LevelManager::AllLevelCount(), 54);
    const auto ids = LevelManager::GetAllLevelIds();
    // Ids have no gaps, so each one equals its place in the list.
    for (int i = 0; i < 54; ++i) EXPECT_EQ(ids[size_t(i)], i);
    LevelData::ForEach([](const LevelData& row) {
        EXPECT_FALSE(row.MusicId.empty()) << row.name;
        // The prologue stays out of these checks because ChapterUtility answers -1 for id 0; its
        // name is checked below.
        if (row.Id > 0) {
            // The index counts from zero and the name from one: 22 is index 6 in chapter 2, hence
            // "2_7".
            const int position = LevelManager::GetLevelIndexInChapter(row.Id) + 1;
            EXPECT_EQ(row.name, std::to_string(row.Chapter) + "_" + std::to_string(position));
            EXPECT_EQ(row.Chapter, ChapterUtility::GetChapterByLevel(row.Id)) << row.name;
        }
    });
    EXPECT_EQ(LevelManager::GetSceneName(0), "0_1");
    EXPECT_EQ(LevelManager::GetSceneName(53), "4_10");
    EXPECT_EQ(LevelManager::GetSceneName(54), "");  // the epilogue has no row
}

TEST(LevelTable, NeighboursShareMusicAndTheTrackChangesSomewhere) {
    int shared = 0, changed = 0;
    // Stops at 52 so that the last pair compared is 52 and 53.
    for (int id = 1; id < 53; ++id)
        (LevelManager::GetBackgroundMusicId(id) == LevelManager::GetBackgroundMusicId(id + 1) ? shared : changed)++;
    EXPECT_GT(shared, 0);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(LevelManager::GetBackgroundMusicId(7), LevelManager::GetBackgroundMusicId(8));
}

TEST(LevelCatalogue, Queries) {
    // An unknown id or chapter gives -1 for an index, minimum or maximum, but 0 for a count.
    struct Case {
        const char* what;
        int got;
        int expected;
    } cases[] = {
        {"index of 16", LevelManager::GetLevelIndexInChapter(16), 0},
        {"index of 22", LevelManager::GetLevelIndexInChapter(22), 6},
        {"index of 15", LevelManager::GetLevelIndexInChapter(15), 14},
        {"index of 99", LevelManager::GetLevelIndexInChapter(99), -1},
        {"min of 3", LevelManager::GetMinLevelIdInChapter(3), 33},
        {"max of 3", LevelManager::GetMaxLevelIdInChapter(3), 43},
        {"count of 3", LevelManager::GetLevelCountInChapter(3), 11},
        {"count of 4", LevelManager::GetLevelCountInChapter(4), 10},
        {"min of 7", LevelManager::GetMinLevelIdInChapter(7), -1},
        {"max of 7", LevelManager::GetMaxLevelIdInChapter(7), -1},
        {"count of 7", LevelManager::GetLevelCountInChapter(7), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    EXPECT_EQ(LevelManager::GetSceneName(22), "2_7");
    EXPECT_EQ(LevelManager::GetSceneName(-1), "");
    EXPECT_EQ(LevelManager::GetBackgroundMusicId(99), "");

    auto runtime = LevelManager::GetRuntimeLevelData("2_7");
    ASSERT_TRUE(runtime.has_value());
    EXPECT_EQ(runtime->LevelData().Id, 22);
    EXPECT_EQ(runtime->LevelData().Chapter, 2);
    EXPECT_EQ(runtime->LevelIndexInChapter(), 6);
    // Chapter 4 has ten rows, 44 to 53, so an eleventh name finds nothing.
    EXPECT_FALSE(LevelManager::GetRuntimeLevelData("4_11").has_value());
}

TEST(LevelCatalogue, ChapterRanges) {
    // Each border is tried from both sides. 54 still maps to chapter 4 although it has no row, so
    // this range is one longer than the chapter's level count.
    const std::pair<int, int> cases[] = {{0, -1}, {1, 1},  {15, 1}, {16, 2}, {32, 2}, {33, 3},
                                         {43, 3}, {44, 4}, {54, 4}, {55, -1}, {-3, -1}};
    for (auto [level, chapter] : cases) EXPECT_EQ(ChapterUtility::GetChapterByLevel(level), chapter) << level;
}

// What the pass flow, the transition card and the comic read off the chapter ranges.
TEST(LevelCatalogue, ChapterOpenersEndsAndComics) {
    namespace Chapters = Amberlane::Level::Chapters;
    struct Case {
        int level;
        bool opener, end;
        int comic;
    };
    // 53 is the odd one: it brings comic 4 but does not count as a chapter end, so the comic
    // cannot be derived from IsChapterEnd.
    const Case cases[] = {{0, false, false, 0},  {1, true, false, 0},   {2, false, false, 0}, {15, false, true, 1},
                          {16, true, false, 0},  {32, false, true, 2},  {33, true, false, 0}, {43, false, true, 3},
                          {44, true, false, 0},  {52, false, false, 0}, {53, false, false, 4}, {54, false, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Chapters::IsChapterOpener(c.level), c.opener) << c.level;
        EXPECT_EQ(Chapters::IsChapterEnd(c.level), c.end) << c.level;
        EXPECT_EQ(Chapters::ComicAfter(c.level), c.comic) << c.level;
    }
    EXPECT_EQ(Chapters::kLastPainting, 53);
    EXPECT_EQ(Chapters::kEpilogue, 54);
}

// Uses the game fixture because this query reads passes written through the shared SaveController.
class LastPassedTest : public gametest::GameTest {};

TEST_F(LastPassedTest, IsTheHighestPassedOfTheChapterOrZero) {
    StartProgress();
    auto& progress = Amberlane::Controller::SaveController::instance();
    EXPECT_EQ(LevelManager::GetLastPassedLevelIdInChapter(2), 0);
    progress.SaveData(16, true, SaveOption::passState);
    // 17 and 18 stay unpassed: the answer is the highest passed id, 19, not the end of an unbroken
    // run, 16.
    progress.SaveData(19, true, SaveOption::passState);
    EXPECT_EQ(LevelManager::GetLastPassedLevelIdInChapter(2), 19);
    EXPECT_EQ(LevelManager::GetLastPassedLevelIdInChapter(1), 0);
    // An unknown chapter gives 0 here, not -1, the same as a chapter with no passes.
    EXPECT_EQ(LevelManager::GetLastPassedLevelIdInChapter(9), 0);
}

}  // namespace
