/*
 * Checks how level progress is kept in the preferences store: made on a first start, loaded on the
 * next, changed by passes, wiped, and repaired when the stored count and the records disagree. The
 * tests drive one shared SaveController and look at the outcome from both sides, the records in
 * memory and the raw keys, which end in the record's index. StartProgress has to come before a
 * pass is saved, and again once the preferences have been reopened or edited underneath the
 * controller. Stored flags are inverted: 0 means true and 1 means false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "GameFixture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredValue.h"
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
    // A pass also lights the level after it and raises levelSchedule when the id is higher, so on
    // fresh records Pass(3) changes PassState3, SpotlightState4 and levelSchedule.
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
        // 1 is the stored form of false, so a new record is written out as unlit and unpassed
        // instead of being left without keys.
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
    // Without this the history would still hold the first start's lines, and the check for the
    // load line could not be tied to the second start.
    EngineLog::ClearHistory();
    StartProgress();
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Load data, Count: 54"));
    EXPECT_EQ(progress.AllData().size(), 54u);
    EXPECT_TRUE(progress.GetPassState(3));
    // Nothing lit level 4 directly; its light came from passing 3, so this shows the side effect
    // was saved along with the pass.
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
    // 53 is the last of the ids 0 to 53. Lighting the next level here would create a
    // SpotlightState54 key with no record behind it.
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
    // Puts the light of level 5 out again, so that it can only be lit below by the second replay
    // of level 4. That replay must work although 4 is under the schedule of 10.
    progress.SaveData(5, false, SaveOption::spotLightState);
    Pass(4);
    EXPECT_TRUE(progress.GetSpotLightState(5));
    EXPECT_EQ(Pref("levelSchedule"), 10);
}

TEST_F(ProgressTest, UnknownIdsAnswerFalseAndAreNotSaved) {
    StartProgress();
    // The whole file is compared, so a stray key or a changed schedule would show up as well as a
    // changed record.
    const std::string before = engine::ReadFile((dataDir / "prefs.json").string()).content;
    progress.SaveData(99, true, SaveOption::passState);
    EXPECT_FALSE(progress.GetPassState(99));
    EXPECT_FALSE(progress.GetSpotLightState(-1));
    EXPECT_EQ(engine::ReadFile((dataDir / "prefs.json").string()).content, before);
}

TEST_F(ProgressTest, DeleteAllDataForgetsEverythingUntilTheNextStart) {
    StartProgress();
    Pass(1);
    // A setting that has nothing to do with levels: the wipe covers the entire preferences store,
    // not just the progress keys.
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

// A stored count that is not the number of records stored (a text, 0, -1, beyond what the
// level table holds, missing beside records) is damage: the file is kept aside, the records
// that are there stay, and the count is written again to match.
TEST_F(ProgressTest, AStoredCountThatDisagreesWithTheRecordsKeepsThem) {
    // Each count keeps its own stored type, since a text or a float has to be reported as it was
    // found. 3e9f is above the largest int yet exact as a float (5859375 times 512), so it prints
    // as 3000000000. For the missing case the count value is ignored.
    const struct {
        const char* name;
        engine::StoredValue count;
        bool present;
        const char* said;  // how the error line gives the stored count
    } cases[] = {
        {"text", std::string("54"), true, "the text \"54\""},
        {"zero", 0, true, "0"},
        {"minus one", -1, true, "-1"},
        {"one", 1, true, "1"},
        {"one past the table", 55, true, "55"},
        {"largest int", std::numeric_limits<int>::max(), true, "2147483647"},
        {"float past int", 3e9f, true, "3000000000"},
        {"missing", 0, false, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences& prefs = engine::Preferences::Instance();
        // The cases share one store, so each begins from nothing: StartProgress makes 54 fresh
        // records, then level 3 is passed to give the repair something to lose.
        prefs.DeleteAll();
        StartProgress();
        Pass(3);
        {
            // The braces end the batch before StartProgress runs, so the edit is complete by the
            // time the records are loaded.
            const engine::Preferences::Batch batch;
            if (!c.present) prefs.DeleteKey("DataCount");
            else if (auto* i = std::get_if<int>(&c.count)) prefs.SetInt("DataCount", *i);
            else if (auto* f = std::get_if<float>(&c.count)) prefs.SetFloat("DataCount", *f);
            else prefs.SetString("DataCount", std::get<std::string>(c.count));
        }
        // Clears away the copy kept by the case before, or the count of copies at the end would
        // grow by one with each case. Finding the prefix at position 0 means the name starts with
        // it.
        for (const auto& old : std::filesystem::directory_iterator(dataDir))
            if (old.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) std::filesystem::remove(old);
        // The fresh start above has already logged its own lines; dropping them leaves only what
        // the repair says.
        EngineLog::ClearHistory();

        StartProgress();
        EXPECT_EQ(progress.AllData().size(), 54u);
        EXPECT_TRUE(progress.GetPassState(3));
        EXPECT_TRUE(progress.GetSpotLightState(4));
        EXPECT_FALSE(progress.GetPassState(5));
        EXPECT_EQ(Pref("DataCount"), 54);
        EXPECT_TRUE(EngineLog::Contains("[SaveManager] Damaged progress: \"DataCount\" is " + std::string(c.said) +
                                        " but 54 records are stored; kept a copy as "));
        // This is the line a first run logs, so its absence shows that the stored records were
        // loaded and not made anew.
        EXPECT_FALSE(EngineLog::Contains("[SaveManager] Get data, Count: "));
        size_t copies = 0;
        for (const auto& kept : std::filesystem::directory_iterator(dataDir)) {
            if (kept.path().filename().string().rfind("prefs.json.corrupt-", 0) != 0) continue;
            ++copies;
            // The copy must hold the records themselves; an empty file under the right name would
            // not help anyone recover progress.
            EXPECT_NE(engine::ReadFile(kept.path().string()).content.find("\"PassState3\""), std::string::npos);
        }
        EXPECT_EQ(copies, 1u);
    }
}

// Records lost from the end are levels the player has not reached as far as the file knows:
// the ones there stay, the rest start unlit and unpassed rather than read as passed.
TEST_F(ProgressTest, ACountBeyondTheStoredRecordsAddsTheMissingLevelsUnpassed) {
    StartProgress();
    Pass(3);
    {
        const engine::Preferences::Batch batch;
        // Removes three keys for each of the 24 records 30 to 53 and leaves DataCount at 54, so
        // the count now claims more than the 30 records that remain.
        for (int i = 30; i < 54; ++i)
            for (const char* key : {"ID", "SpotlightState", "PassState"})
                engine::Preferences::Instance().DeleteKey(key + std::to_string(i));
    }
    StartProgress();
    ASSERT_EQ(progress.AllData().size(), 54u);
    EXPECT_TRUE(progress.GetPassState(3));
    EXPECT_FALSE(progress.GetPassState(40));
    EXPECT_EQ(progress.AllData()[40].id, 40);
    // The refilled record is also written back, as 1 for unpassed. A missing key taken as 0 would
    // have read as passed.
    EXPECT_EQ(Pref("PassState40"), 1);
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Damaged progress: \"DataCount\" is 54 but 30 records are stored"));
}

TEST_F(ProgressTest, ADamagedPreferencesFileWithItsBackupCostsNoProgress) {
    StartProgress();
    Pass(3);
    engine::Preferences::Instance().SetInt("isFirstStartGame", 0);
    // The torn text holds no PassState3 and no isFirstStartGame, so the values checked below
    // cannot have come from this file.
    gametest::WriteText(dataDir / "prefs.json", "{\"DataCount\": {\"i\": 54}, torn");
    // Drops what is held in memory; otherwise the values could survive there and Open would prove
    // nothing about recovery.
    engine::Preferences::Instance().Reset();
    ASSERT_TRUE(engine::Preferences::Instance().Open((dataDir / "prefs.json").string()));
    StartProgress();
    EXPECT_TRUE(progress.GetPassState(3));
    EXPECT_EQ(Pref("isFirstStartGame"), 0);  // the prologue does not play again
}

TEST_F(ProgressTest, ChapterRisesOneAtATime) {
    StartProgress();
    progress.SaveChapter();
    EXPECT_EQ(progress.GetChapter(), 2);
    EXPECT_TRUE(EngineLog::Contains("[SaveManager] Save chapter, Chapter: 2"));
}

}  // namespace
