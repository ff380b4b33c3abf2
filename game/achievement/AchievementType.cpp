/*
 * Turns an achievement value into its fixed text through a switch with one case per value.
 */
#include "game/achievement/AchievementType.h"

namespace Amberlane::Achievement {

const char* AchievementTypeName(AchievementType type) {
    // The text also keys the saved record, so changing one leaves progress stored under the old
    // text unread.
    switch (type) {
        case AchievementType::Origin: return "Origin";
        case AchievementType::Separation: return "Separation";
        case AchievementType::Exploring: return "Exploring";
        case AchievementType::OldStorybook: return "OldStorybook";
        case AchievementType::FirstEncounterWithTheFishHeadCult: return "FirstEncounterWithTheFishHeadCult";
        case AchievementType::BodyResurrection: return "BodyResurrection";
        case AchievementType::Grinding: return "Grinding";
        case AchievementType::Resurrection: return "Resurrection";
        case AchievementType::HomeSweetHome: return "HomeSweetHome";
        case AchievementType::Dancing: return "Dancing";
    }
    // Reached only by a number cast to the enum from outside 0 to 9, such as 10.
    return "Unknown";
}

}  // namespace Amberlane::Achievement
