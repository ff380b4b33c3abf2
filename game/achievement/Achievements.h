/*
 * Binds each achievement type to a level id by giving the pair a named class over the
 * LevelPassAchievement template. The template does the work: its constructor loads the record and
 * its Process compares the passed level with the id. The ten ids differ, so one level pass
 * completes at most one achievement.
 */
#pragma once
// The ten achievements and the level whose pass earns each.
#include <memory>
#include <vector>

#include "game/achievement/IAchievementSubject.h"

namespace Amberlane::Achievement {

// The using line inherits the constructor that takes the controller, which make_unique needs. A
// pass with levelID 1 completes this achievement; one with levelID 4 is ignored here and completes
// Separation.
class OriginAchievement final : public LevelPassAchievement<AchievementType::Origin, 1> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
class SeparationAchievement final : public LevelPassAchievement<AchievementType::Separation, 4> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
class ExploringAchievement final : public LevelPassAchievement<AchievementType::Exploring, 10> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
class OldStorybookAchievement final : public LevelPassAchievement<AchievementType::OldStorybook, 14> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
class FirstEncounterWithTheFishHeadCultAchievement final
    : public LevelPassAchievement<AchievementType::FirstEncounterWithTheFishHeadCult, 20> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
class BodyResurrectionAchievement final : public LevelPassAchievement<AchievementType::BodyResurrection, 31> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
class GrindingAchievement final : public LevelPassAchievement<AchievementType::Grinding, 37> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
// The record is keyed by the type's name and not by the level, so changing a level id leaves
// achievements already earned as they are.
class ResurrectionAchievement final : public LevelPassAchievement<AchievementType::Resurrection, 43> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
class HomeSweetHomeAchievement final : public LevelPassAchievement<AchievementType::HomeSweetHome, 46> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};
// An override of Initial() in a class like this would not run during construction, because the
// template's constructor calls it before the derived part exists.
class DancingAchievement final : public LevelPassAchievement<AchievementType::Dancing, 53> {
public:
    using LevelPassAchievement::LevelPassAchievement;
};

// One of each, in the order of AchievementType, each loaded from the save file.
std::vector<std::unique_ptr<IAchievementSubject>> CreateAchievements(Controller::AchievementController& controller);

}  // namespace Amberlane::Achievement
