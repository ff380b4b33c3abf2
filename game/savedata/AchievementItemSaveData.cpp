/*
 * Stores the two flags under separate keys built from the achievement's name; Load replaces both,
 * and Save writes both even when one has changed.
 */
#include "game/savedata/AchievementItemSaveData.h"

#include "game/controller/SaveManager.h"

namespace Amberlane::Achievement {

using Controller::SaveManager;

void AchievementItemSaveData::Save() const {
    SaveManager::Save(CompleteKey(), isComplete);
    SaveManager::Save(SetupedKey(), isSetuped);
}

void AchievementItemSaveData::Load() {
    isComplete = SaveManager::Load(CompleteKey(), false);
    isSetuped = SaveManager::Load(SetupedKey(), false);
}

}  // namespace Amberlane::Achievement
