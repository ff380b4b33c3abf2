#pragma once
// The saved record of one achievement: earned, and confirmed on the store's achievement
// service. Both live in the save file as booleans; absent reads as false.
#include <string>

namespace Amberlane::Achievement {

class AchievementItemSaveData {
public:
    static constexpr const char* kCompletePrefix = "Achievement_IsComplete_";
    static constexpr const char* kSetupedPrefix = "Achievement_IsSetuped_";

    explicit AchievementItemSaveData(std::string key) : key(std::move(key)) {}

    void Save() const;
    void Load();

    std::string CompleteKey() const { return kCompletePrefix + key; }
    std::string SetupedKey() const { return kSetupedPrefix + key; }

    std::string key;  // the achievement's name, e.g. "Origin"
    bool isComplete = false;
    bool isSetuped = false;
};

}  // namespace Amberlane::Achievement
