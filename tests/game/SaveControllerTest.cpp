#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/storage/AtomicFile.h"
#include "game/controller/SaveController.h"
#include "game/level/LevelManager.h"

namespace {

using Amberlane::Controller::SaveController;
using Amberlane::Controller::SaveOption;
using Amberlane::Level::LevelManager;
using engine::EngineLog;

class ProgressTest : public gametest::GameTest {
protected:
    SaveController& progress = SaveController::instance();
    void Pass(int id) { progress.SaveData(id, true, SaveOption::passState); }
};

TEST_F(ProgressTest, FirstRunCreatesOneUnlitUnpassedRecordPerRow) {
    StartProgress();
    const std::vector<int> ids = LevelManager::GetAllLevelIds();
    ASSERT_EQ(ids.size(), 54u);
    ASSERT_EQ(progress.AllData().size(), ids.size());
    EXPECT_EQ(Pref("DataCount"), 54);
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(progress.AllData()[i].id, ids[i]);
        EXPECT_EQ(Pref("ID" + n), ids[i]);
        EXPECT_EQ(Pref("SpotlightState" + n), 1);
        EXPECT_EQ(Pref("PassState" + n), 1);
    }
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Get data, Count: 54"));
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Initialize"));
    EXPECT_EQ(progress.GetChapter(), 1);
    EXPECT_EQ(progress.GetLevelSchedule(), 0);
}

TEST_F(ProgressTest, ASecondRunLoadsWhatTheFirstSaved) {
    StartProgress();
    Pass(3);
    // As the next launch sees it: the file, read again.
    engine::Preferences::Instance().Reset();
    ASSERT_TRUE(engine::Preferences::Instance().Open((dataDir / "prefs.json").string()).ok());
    EngineLog::ClearHistory();
    StartProgress();
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Load data, Count: 54"));
    EXPECT_EQ(progress.AllData().size(), 54u);
    EXPECT_TRUE(progress.GetPassState(3));
    EXPECT_TRUE(progress.GetSpotLightState(4));
    EXPECT_FALSE(progress.GetPassState(4));
}

TEST_F(ProgressTest, PassingTheLastOfChapterOneLightsTheFirstOfChapterTwo) {
    StartProgress();
    Pass(15);
    EXPECT_TRUE(progress.GetPassState(15));
    EXPECT_FALSE(progress.GetSpotLightState(15));  // its own light is not the pass's business
    EXPECT_TRUE(progress.GetSpotLightState(16));
    EXPECT_EQ(Pref("PassState15"), 0);
    EXPECT_EQ(Pref("SpotlightState16"), 0);
    EXPECT_EQ(Pref("levelSchedule"), 15);
}

TEST_F(ProgressTest, PassingTheLastPaintingTouchesNoRecordAfterIt) {
    StartProgress();
    Pass(53);
    EXPECT_TRUE(progress.GetPassState(53));
    EXPECT_EQ(Pref("PassState53"), 0);
    EXPECT_EQ(Pref("levelSchedule"), 53);
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("SpotlightState54"));
}

TEST_F(ProgressTest, ReplayLightsAgainAndNeverLowersTheSchedule) {
    StartProgress();
    Pass(10);
    Pass(4);
    EXPECT_EQ(Pref("levelSchedule"), 10);
    progress.SaveData(5, false, SaveOption::spotLightState);
    Pass(4);
    EXPECT_TRUE(progress.GetSpotLightState(5));
    EXPECT_EQ(Pref("levelSchedule"), 10);
}

TEST_F(ProgressTest, UnknownIdsAnswerFalseAndAreNotSaved) {
    StartProgress();
    const std::string before = engine::ReadFile((dataDir / "prefs.json").string()).content;
    progress.SaveData(99, true, SaveOption::passState);
    EXPECT_FALSE(progress.GetPassState(99));
    EXPECT_FALSE(progress.GetSpotLightState(-1));
    EXPECT_EQ(engine::ReadFile((dataDir / "prefs.json").string()).content, before);
}

TEST_F(ProgressTest, DeleteAllDataForgetsEverythingUntilTheNextStart) {
    StartProgress();
    Pass(1);
    engine::Preferences::Instance().SetInt("MusicVolume", -10);
    progress.DeleteAllData();
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Delete data."));
    EXPECT_TRUE(progress.AllData().empty());
    EXPECT_FALSE(progress.HasKey("MusicVolume"));
    EXPECT_FALSE(progress.HasKey("DataCount"));
    for (int id = 0; id <= 53; ++id) EXPECT_FALSE(progress.GetPassState(id)) << id;
    Pass(2);  // ignored until the records are made again
    EXPECT_FALSE(progress.HasKey("PassState2"));
}

TEST_F(ProgressTest, ChapterRisesOneAtATime) {
    StartProgress();
    progress.SaveChapter();
    EXPECT_EQ(progress.GetChapter(), 2);
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Save chapter, Chapter: 2"));
}

}  // namespace
