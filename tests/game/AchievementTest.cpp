// The ten achievements over a real save file: which pass earns which, once per save, the
// observers, the records, and the start-up step that ties them to the event bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/SaveFile.h"
#include "game/achievement/AchievementManager.h"
#include "game/achievement/Achievements.h"
#include "game/controller/AchievementController.h"
#include "game/controller/GameEventController.h"
#include "game/controller/SaveManager.h"
#include "game/eventargs/LevelPassEventArgs.h"
#include "game/savedata/AchievementItemSaveData.h"

namespace {

using namespace Amberlane::Achievement;
using Amberlane::GameEventType;
using Amberlane::IEventArgs;
using Amberlane::LevelPassEventArgs;
using Amberlane::Controller::AchievementCallback;
using Amberlane::Controller::AchievementController;
using Amberlane::Controller::GameEventController;
using Amberlane::Controller::SaveManager;
using engine::EngineLog;

// Drives the achievements without a scene: level passes go either straight to the subjects'
// Process or through the event bus, and the outcome is read back from the save file, the engine
// log and the observers' calls. The fixture puts a controller on a world object; subjects are
// built on that controller and notify observers through it. The free observer functions share one
// global list, so the order of its entries is the order of the calls. The table of rows holds the
// expected type, name and level that the subjects are compared with.
std::vector<std::string> heard;
void HeardA() { heard.push_back("A"); }
void HeardB() { heard.push_back("B"); }

// One expected achievement; levelId is the level whose pass earns it.
struct Row {
    AchievementType type;
    const char* name;
    int levelId;
};
// The order is part of the test: row i is compared with element i of CreateAchievements, and index
// 9 is used as Dancing. The level ids must rise from row to row, because the passes are played in
// this order and "earned so far" is worked out by comparing ids.
constexpr Row kRows[] = {
    {AchievementType::Origin, "Origin", 1},
    {AchievementType::Separation, "Separation", 4},
    {AchievementType::Exploring, "Exploring", 10},
    {AchievementType::OldStorybook, "OldStorybook", 14},
    {AchievementType::FirstEncounterWithTheFishHeadCult, "FirstEncounterWithTheFishHeadCult", 20},
    {AchievementType::BodyResurrection, "BodyResurrection", 31},
    {AchievementType::Grinding, "Grinding", 37},
    {AchievementType::Resurrection, "Resurrection", 43},
    {AchievementType::HomeSweetHome, "HomeSweetHome", 46},
    {AchievementType::Dancing, "Dancing", 53},
};

class AchievementTest : public gametest::GameTest {
protected:
    // Runs the base set-up first, then empties the shared list, which is a global and would
    // otherwise carry names over from an earlier test.
    void SetUp() override {
        GameTest::SetUp();
        heard.clear();
        holder = engine::World::Instance().CreateObject("AchievementController");
        controller = holder->AddComponent<AchievementController>();
    }
    // The saved value, or "absent".
    static std::string Saved(const std::string& key) {
        // The load result, not the value, separates a missing key from a stored false, so a record
        // that was written with its default reads "false" and one that was not written reads
        // "absent".
        bool value = false;
        const engine::StorageResult r = engine::SaveFile::Load(SaveManager::DefaultSettings(), key, value);
        return r ? (value ? "true" : "false") : "absent";
    }
    // The achievement's name comes after this text in the log line, so the count covers all of
    // them: a result of 1 also means that no other achievement was completed.
    static int CompleteLines() { return EngineLog::CountContaining("[IAchievementSubject] Achievement complete."); }

    engine::GameObject* holder = nullptr;
    AchievementController* controller = nullptr;
};

// Plays the ten passes in rising order and checks all ten records after each one, so it catches an
// achievement earned too early as well as one that is lost again.
TEST_F(AchievementTest, EachAchievementIsEarnedByItsOwnLevelOnly) {
    auto all = CreateAchievements(*controller);
    // An assert rather than an expect, since the loops below use one index for both lists.
    ASSERT_EQ(all.size(), std::size(kRows));
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kRows[i].name);
        EXPECT_EQ(all[i]->achievementType(), kRows[i].type);
        EXPECT_STREQ(all[i]->Name(), kRows[i].name);
    }
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const LevelPassEventArgs pass(row.levelId);
        for (auto& subject : all) subject->Process(pass);
        for (size_t i = 0; i < all.size(); ++i) {
            // After the pass of level 10, for example, Origin (1), Separation (4) and Exploring
            // (10) must be complete while OldStorybook (14) must not.
            const bool earnedSoFar = kRows[i].levelId <= row.levelId;
            EXPECT_EQ(all[i]->saveData.isComplete, earnedSoFar) << kRows[i].name;
            EXPECT_EQ(Saved(std::string("Achievement_IsComplete_") + kRows[i].name), earnedSoFar ? "true" : "false");
        }
        EXPECT_TRUE(EngineLog::Contains(std::string("[IAchievementSubject] Achievement complete. Achievement Name: ") +
                                        row.name));
        EXPECT_TRUE(EngineLog::Contains(std::string("[IAchievementSubject] Set achievement. name: ") + row.name));
    }
    // Ten passes through ten subjects make a hundred Process calls, of which ten may complete
    // something.
    EXPECT_EQ(CompleteLines(), 10);
    EXPECT_EQ(Saved("Achievement_IsSetuped_Dancing"), "false");  // no store here to confirm it
}

TEST_F(AchievementTest, PassingLevelOneTwiceEarnsOriginOnce) {
    // Attached by type to the controller, not to the subject, so it also hears a subject that is
    // made later on the same controller.
    controller->Attach(AchievementType::Origin, &HeardA);
    OriginAchievement origin(*controller);
    EXPECT_EQ(Saved("Achievement_IsComplete_Origin"), "false");  // the first load writes the default

    origin.Process(LevelPassEventArgs(1));
    EXPECT_EQ(Saved("Achievement_IsComplete_Origin"), "true");
    EXPECT_EQ(heard, std::vector<std::string>{"A"});
    EXPECT_EQ(CompleteLines(), 1);
    EXPECT_EQ(EngineLog::CountContaining("[IAchievementSubject] Set achievement. name: Origin"), 1);

    // Repeats the pass twice over: on the subject that earned it, then on a new one that knows of
    // it only from the save file. Neither may notify or log again.
    origin.Process(LevelPassEventArgs(1));
    OriginAchievement nextRun(*controller);  // the record survives a restart
    nextRun.Process(LevelPassEventArgs(1));
    EXPECT_EQ(heard, std::vector<std::string>{"A"});
    EXPECT_EQ(CompleteLines(), 1);
    EXPECT_TRUE(nextRun.saveData.isComplete);
}

TEST_F(AchievementTest, APassOfALevelInNoRowChangesNothing) {
    auto all = CreateAchievements(*controller);
    controller->Attach(AchievementType::Origin, &HeardA);
    // The ids lie below the first row, between two rows (2), just past the last one (54 after 53),
    // far past it and below zero.
    for (int id : {0, 2, 54, 99, -1}) {
        const LevelPassEventArgs pass(id);
        for (auto& subject : all) subject->Process(pass);
    }
    for (const Row& row : kRows) EXPECT_EQ(Saved(std::string("Achievement_IsComplete_") + row.name), "false");
    EXPECT_TRUE(heard.empty());
    // The zero also covers the creation of the subjects: on unearned records it logs nothing under
    // this tag.
    EXPECT_EQ(EngineLog::CountContaining("[IAchievementSubject]"), 0);
}

// A payload that claims to be a level pass but is not one.
struct ForgedPass : IEventArgs {
    // Reports the event type of a real pass and carries level 1, which would earn Origin. Its
    // class is not LevelPassEventArgs, so a subject that trusted EventType and cast the payload
    // would read the wrong object.
    GameEventType EventType() const override { return GameEventType::LevelPass; }
    int levelID = 1;
};

TEST_F(AchievementTest, OnlyLevelPassPayloadsAreRead) {
    OriginAchievement origin(*controller);
    origin.Process(ForgedPass{});
    EXPECT_FALSE(origin.saveData.isComplete);
}

TEST_F(AchievementTest, AnEarnedButUnconfirmedAchievementIsReportedWhenMade) {
    // Saved before the subjects exist, because the report is made while a subject is constructed
    // from its record. Dancing gets only the complete flag; Origin gets both.
    SaveManager::Save("Achievement_IsComplete_Dancing", true);
    SaveManager::Save("Achievement_IsComplete_Origin", true);
    SaveManager::Save("Achievement_IsSetuped_Origin", true);
    auto all = CreateAchievements(*controller);
    EXPECT_EQ(EngineLog::CountContaining(
                  "[IAchievementSubject] Set achievement because it's complete but not setted. name: Dancing"),
              1);
    EXPECT_EQ(EngineLog::CountContaining("complete but not setted"), 1);  // Origin is confirmed
    EXPECT_TRUE(all[9]->saveData.isComplete);
    EXPECT_FALSE(all[9]->saveData.isSetuped);

    // Confirming stores the second flag at once, so the new subject made below finds both flags
    // set and stays quiet.
    all[9]->SaveAchievementSetuped();
    EXPECT_EQ(Saved("Achievement_IsSetuped_Dancing"), "true");
    EXPECT_TRUE(EngineLog::Contains("[IAchievementSubject] Achievement is setted. name: Dancing"));
    // The first report for Dancing is still in the history and would match the search below.
    EngineLog::ClearHistory();
    DancingAchievement again(*controller);
    EXPECT_FALSE(EngineLog::Contains("complete but not setted"));
}

// Loading a record that is not in the file yields two false flags and also writes both keys.
TEST_F(AchievementTest, ARecordKeepsBothFlagsUnderTheirKeys) {
    AchievementItemSaveData record("Grinding");
    record.Load();
    EXPECT_FALSE(record.isComplete);
    EXPECT_FALSE(record.isSetuped);
    EXPECT_EQ(Saved("Achievement_IsComplete_Grinding"), "false");
    EXPECT_EQ(Saved("Achievement_IsSetuped_Grinding"), "false");

    // Changes one flag of the two, so reading the record back shows that neither key overwrites
    // the other.
    record.isSetuped = true;
    record.Save();
    AchievementItemSaveData read("Grinding");
    read.Load();
    EXPECT_FALSE(read.isComplete);
    EXPECT_TRUE(read.isSetuped);
}

// The same function may be attached more than once and is then called once for each time it was
// attached.
TEST_F(AchievementTest, ObserversRunInOrderAndDetachTheFirstOccurrence) {
    controller->Attach(AchievementType::Grinding, &HeardA);
    controller->Attach(AchievementType::Grinding, &HeardB);
    controller->Attach(AchievementType::Grinding, &HeardA);
    controller->Notify(AchievementType::Grinding);
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "A"}));

    heard.clear();
    // From A, B, A the first A goes, leaving B, A. Removing the last one instead would leave A, B,
    // so the order shows which was taken.
    controller->Detach(AchievementType::Grinding, &HeardA);
    controller->Notify(AchievementType::Grinding);
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "A"}));

    controller->Detach(AchievementType::Grinding, &HeardB);
    controller->Detach(AchievementType::Grinding, &HeardA);
    EXPECT_FALSE(controller->HasEvent(AchievementType::Grinding));
    controller->Detach(AchievementType::Grinding, &HeardA);  // nothing left: no effect
    heard.clear();
    controller->Notify(AchievementType::Grinding);
    // Origin had no observer in this test; notifying such a type does nothing.
    controller->Notify(AchievementType::Origin);
    EXPECT_TRUE(heard.empty());
}

struct Watcher : engine::Component {
    // Hides the global list of the same name inside this struct, so Heard counts calls here and
    // adds no name.
    int heard = 0;
    void Heard() { ++heard; }
};

TEST_F(AchievementTest, AnObserverWhoseObjectIsGoneIsSkipped) {
    engine::GameObject* o = engine::World::Instance().CreateObject("Watcher");
    auto* watcher = o->AddComponent<Watcher>();
    controller->Attach(AchievementType::Origin, AchievementCallback::Of<&Watcher::Heard>(*watcher));
    controller->Attach(AchievementType::Origin, &HeardA);
    controller->Notify(AchievementType::Origin);
    // Read before the object is destroyed, as the pointer is no good afterwards.
    EXPECT_EQ(watcher->heard, 1);
    // The callback is left attached on purpose. After this the skipped call shows only indirectly:
    // the second Notify must still get past it to A.
    engine::DestroyImmediate(o);
    controller->Notify(AchievementType::Origin);
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "A"}));
}

TEST_F(AchievementTest, StartUpMakesTheTenOnceAndHearsTheEventBus) {
    engine::GameObject* managers = engine::World::Instance().CreateObject("AchievementManagers");
    managers->AddComponent<AchievementController>();
    auto* manager = managers->AddComponent<AchievementManager>();
    ASSERT_EQ(AchievementManager::Instance(), manager);
    EXPECT_EQ(manager->Subjects().size(), 10u);
    // Taken once the first manager has registered, as the base for both comparisons below.
    const int callbacks = GameEventController::Instance().CallbackCount(GameEventType::LevelPass);

    // A second one would earn every pass twice.
    engine::GameObject* extra = engine::World::Instance().CreateObject("Extra");
    auto* second = extra->AddComponent<AchievementManager>();
    EXPECT_TRUE(second->Subjects().empty());
    EXPECT_TRUE(EngineLog::Contains("[AchievementManager] Achievements are already set up"));
    EXPECT_EQ(GameEventController::Instance().CallbackCount(GameEventType::LevelPass), callbacks);

    // Level 37 belongs to Grinding. The single complete line also shows that the second manager
    // did not earn it again.
    GameEventController::Instance().Notify(LevelPassEventArgs(37));
    EXPECT_TRUE(manager->Find(AchievementType::Grinding)->saveData.isComplete);
    EXPECT_EQ(CompleteLines(), 1);

    // Gone with its object: the bus no longer reaches it.
    engine::DestroyImmediate(managers);
    EXPECT_EQ(AchievementManager::Instance(), nullptr);
    // One callback for each of the ten subjects is taken off the bus.
    EXPECT_EQ(GameEventController::Instance().CallbackCount(GameEventType::LevelPass), callbacks - 10);
    // Level 53 would earn Dancing. The record reads "false" and not "absent" because start-up
    // wrote the defaults; the file is asked since the manager is gone.
    GameEventController::Instance().Notify(LevelPassEventArgs(53));
    EXPECT_EQ(Saved("Achievement_IsComplete_Dancing"), "false");
}

}  // namespace
