#pragma once
// Turns the achievements on: at start-up it makes the ten achievements once, with the one
// AchievementController, and hands each the level-pass event of the game's event bus. It
// sits on the long-lived "AchievementController" object of the managers scene.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/achievement/IAchievementSubject.h"

namespace Amberlane::Controller {
class AchievementController;
}

namespace Amberlane::Achievement {

class AchievementManager : public engine::Component {
public:
    static AchievementManager* Instance() { return instance_; }

    const std::vector<std::unique_ptr<IAchievementSubject>>& Subjects() const { return subjects_; }
    IAchievementSubject* Find(AchievementType type) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AchievementManager* instance_ = nullptr;
    std::vector<std::unique_ptr<IAchievementSubject>> subjects_;
};

}  // namespace Amberlane::Achievement
