// Achievements in the running game: the start-up step on the managers' object, and level 1
// passed through the real pass flow by a tap, first and again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/achievement/AchievementManager.h"
#include "game/controller/AchievementController.h"
#include "game/controller/SaveManager.h"
#include "WriteCuts.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Achievement::AchievementManager;
using engine::EngineLog;
using engine::World;

// Level 1's scene name with the shared level frame, and one button that declares the pass the
// way a level script does when its puzzle is solved.
constexpr const char* kPassableLevel = R"({ "objects": [
    { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5.4 } ] },
    { "prefab": "LevelBase" },
    { "name": "LevelController", "components": [ { "type": "LevelInfomation" } ] },
    { "name": "SolveCanvas", "components": [ { "type": "Canvas", "sortingOrder": 100 } ],
      "children": [
        { "name": "SolveButton",
          "components": [
            { "type": "RectTransform", "sizeDelta": [200, 200] },
            { "type": "Image", "color": [1, 1, 1, 1] },
            { "type": "Button", "onClick": [ { "target": "LevelController", "component": "LevelInfomation",
                                               "handler": "OnLevelPass", "arg": 0.5 } ] } ] } ] } ] })";

class AchievementPlayTest : public testing::Test {
protected:
    testing::AssertionResult BootToMenu(harness::HarnessOptions options = {}) {
        h.driver().settings().save = Amberlane::Controller::SaveManager::DefaultSettings();
        if (auto r = h.Boot(std::move(options)); !r) return r;
        return h.UntilScene("Menu", 6);
    }
    // Opens the level, lets its overlay open, solves it and waits out the pass flow.
    void PassLevelOne() {
        ASSERT_TRUE(World::Instance().LoadSceneFromText("1_1", kPassableLevel, engine::LoadSceneMode::Single));
        h.RunSeconds(1.5f);
        h.Tap("SolveButton");
        h.RunSeconds(1.0f);
    }
    static int Lines(const char* text) { return EngineLog::CountContaining(text); }

    harness::Harness h;
};

TEST_F(AchievementPlayTest, PassingLevelOneEarnsOriginOnceAndASecondPassChangesNothing) {
    ASSERT_TRUE(BootToMenu());
    ASSERT_NE(AchievementManager::Instance(), nullptr);
    EXPECT_NE(h.Find("AchievementController"), nullptr);
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_Origin", false));  // every record is in the file from the start
    EXPECT_TRUE(h.ExpectSave("Achievement_IsSetuped_Dancing", false));

    PassLevelOne();
    EXPECT_TRUE(h.ExpectLog("[GameEventSystem] Notify, event: LevelPass"));
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_Origin", true));
    EXPECT_TRUE(h.ExpectSave("Achievement_IsSetuped_Origin", false));
    EXPECT_EQ(Lines("[IAchievementSubject] Achievement complete. Achievement Name: Origin"), 1);
    EXPECT_EQ(Lines("[IAchievementSubject] Set achievement. name: Origin"), 1);
    EXPECT_EQ(Lines("[IAchievementSubject] Achievement complete."), 1);  // no other achievement

    PassLevelOne();
    EXPECT_EQ(Lines("[GameEventSystem] Notify, event: LevelPass"), 2);
    EXPECT_EQ(Lines("[IAchievementSubject] Achievement complete."), 1);
    EXPECT_EQ(Lines("[IAchievementSubject] Set achievement. name: Origin"), 1);
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_Origin", true));
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_Separation", false));
}

TEST_F(AchievementPlayTest, ALastPaintingEarnedButNeverConfirmedIsReportedAtStartUp) {
    harness::HarnessOptions options;
    options.saves = {{"Achievement_IsComplete_Dancing", true}};
    ASSERT_TRUE(BootToMenu(options));
    EXPECT_EQ(Lines("[IAchievementSubject] Set achievement because it's complete but not setted. name: Dancing"), 1);
    EXPECT_EQ(Lines("complete but not setted"), 1);
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_Dancing", true));
    EXPECT_TRUE(h.ExpectSave("Achievement_IsSetuped_Dancing", false));
}

// A first launch makes every achievement's record and the progress records: one write of
// each file and one backup of each, not one per key.
TEST_F(AchievementPlayTest, AFirstLaunchWritesEachFileOnceWithOneBackup) {
    std::vector<std::string> points;
    {
        const gametest::WriteCutter count;
        ASSERT_TRUE(BootToMenu());
        h.RunSeconds(3);  // the menu's intro
        points = count.points();
    }
    std::map<std::string, int> renames;
    for (const std::string& point : points)
        if (point.ends_with(", before the rename")) ++renames[point.substr(0, point.find(','))];
    // The preferences: the harness's language preload, then the game's progress records.
    EXPECT_EQ(renames, (std::map<std::string, int>{
                           {"SaveFile.json", 1}, {"SaveFile.json.bak", 1}, {"prefs.json", 2}, {"prefs.json.bak", 2}}));
    EXPECT_TRUE(h.ExpectSave("Achievement_IsComplete_Origin", false));
    EXPECT_TRUE(h.ExpectSave("Achievement_IsSetuped_Dancing", false));
}

}  // namespace
