#include "game/achievement/IAchievementSubject.h"

#include <string>

#include "engine/base/Log.h"
#include "game/controller/AchievementController.h"

namespace Amberlane::Achievement {

void IAchievementSubject::Initial() {
    saveData = AchievementItemSaveData(Name());
    saveData.Load();
    // Earned in an earlier run but never confirmed by the store: this is where a store layer
    // would set it again.
    if (saveData.isComplete && !saveData.isSetuped)
        engine::LogInfo(std::string("[IAchievementSubject] Set achievement because it's complete but not setted. name: ") +
                        Name());
}

void IAchievementSubject::Complete() {
    if (saveData.isComplete) return;  // once per save
    engine::LogInfo(std::string("[IAchievementSubject] Achievement complete. Achievement Name: ") + Name());
    if (achievementController) achievementController->Notify(*this);
    SaveAchievementComplete();
    engine::LogInfo(std::string("[IAchievementSubject] Set achievement. name: ") + Name());
    SetAchievement();
}

void IAchievementSubject::SaveAchievementComplete() {
    saveData.isComplete = true;
    saveData.Save();
}

void IAchievementSubject::SaveAchievementSetuped() {
    saveData.isSetuped = true;
    saveData.Save();
    engine::LogInfo(std::string("[IAchievementSubject] Achievement is setted. name: ") + Name());
}

}  // namespace Amberlane::Achievement
