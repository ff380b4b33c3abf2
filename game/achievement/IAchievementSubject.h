#pragma once
// One achievement, earned by passing one level. It takes the level-pass event of the game's
// event bus; on its level's first pass it tells the observers, records itself in the save
// file and hands over to the store layer (inert in this build). Once earned it stays earned.
#include <cstdint>

#include "game/achievement/AchievementType.h"
#include "game/eventargs/IEventArgs.h"
#include "game/eventargs/LevelPassEventArgs.h"
#include "game/savedata/AchievementItemSaveData.h"

namespace Amberlane::Controller {
class AchievementController;
}

namespace Amberlane::Achievement {

class IAchievementSubject {
public:
    virtual ~IAchievementSubject() = default;
    IAchievementSubject(const IAchievementSubject&) = delete;
    IAchievementSubject& operator=(const IAchievementSubject&) = delete;

    virtual AchievementType achievementType() const = 0;
    // The event payload; only a level pass of this achievement's level completes it.
    virtual void Process(const IEventArgs& args) = 0;
    // Loads the record; one earned but not yet confirmed on the store is reported.
    virtual void Initial();
    virtual void Complete();
    // The store's unlock call (the PC store layer; empty here).
    virtual void SetSteamAchievement() = 0;

    void SetAchievement() {}
    void SaveAchievementComplete();
    // For the store layer, once the service has confirmed the unlock.
    void SaveAchievementSetuped();

    const char* Name() const { return AchievementTypeName(achievementType()); }

    Controller::AchievementController* achievementController = nullptr;
    AchievementItemSaveData saveData{""};

protected:
    // Stores the controller. Initial() is run by the level classes below once their type is
    // known: a virtual call from here would not reach them yet.
    explicit IAchievementSubject(Controller::AchievementController& controller)
        : achievementController(&controller) {}
};

// The shape all ten share: earned by passing level LevelId.
template <AchievementType Type, int32_t LevelId>
class LevelPassAchievement : public IAchievementSubject {
public:
    static constexpr AchievementType kType = Type;
    static constexpr int32_t kLevelId = LevelId;

    explicit LevelPassAchievement(Controller::AchievementController& controller) : IAchievementSubject(controller) {
        Initial();
    }

    AchievementType achievementType() const override { return Type; }
    void Process(const IEventArgs& args) override {
        const auto* pass = dynamic_cast<const LevelPassEventArgs*>(&args);
        if (pass && pass->levelID == LevelId) Complete();
    }
    void SetSteamAchievement() override {}
};

}  // namespace Amberlane::Achievement
