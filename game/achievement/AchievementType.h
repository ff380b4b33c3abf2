#pragma once
// The ten achievements. A value's name is its record key in the save file and the name the
// log lines show.
#include <cstdint>

namespace Amberlane::Achievement {

enum class AchievementType : int32_t {
    Origin = 0,
    Separation = 1,
    Exploring = 2,
    OldStorybook = 3,
    FirstEncounterWithTheFishHeadCult = 4,
    BodyResurrection = 5,
    Grinding = 6,
    Resurrection = 7,
    HomeSweetHome = 8,
    Dancing = 9,
};

inline constexpr int kAchievementCount = 10;

// "Origin", "Separation", ...; "Unknown" for a value outside the list.
const char* AchievementTypeName(AchievementType type);

}  // namespace Amberlane::Achievement
