/*
 * Constructs the ten achievements against one controller and returns them as an owning list, their
 * records already loaded by their constructors.
 */
#include "game/achievement/Achievements.h"

namespace Amberlane::Achievement {

// Each object keeps a plain pointer to the controller and uses it on completion, so the controller
// must outlive any later level pass.
std::vector<std::unique_ptr<IAchievementSubject>> CreateAchievements(Controller::AchievementController& controller) {
    std::vector<std::unique_ptr<IAchievementSubject>> all;
    // The count only sizes the buffer; a new achievement also needs its own push_back below.
    all.reserve(kAchievementCount);
    all.push_back(std::make_unique<OriginAchievement>(controller));
    all.push_back(std::make_unique<SeparationAchievement>(controller));
    all.push_back(std::make_unique<ExploringAchievement>(controller));
    all.push_back(std::make_unique<OldStorybookAchievement>(controller));
    all.push_back(std::make_unique<FirstEncounterWithTheFishHeadCultAchievement>(controller));
    all.push_back(std::make_unique<BodyResurrectionAchievement>(controller));
    all.push_back(std::make_unique<GrindingAchievement>(controller));
    all.push_back(std::make_unique<ResurrectionAchievement>(controller));
    all.push_back(std::make_unique<HomeSweetHomeAchievement>(controller));
    all.push_back(std::make_unique<DancingAchievement>(controller));
    return all;
}

}  // namespace Amberlane::Achievement
