/*
 * Sorts a duration into a 30-second step and looks up the step's label.
 */
#include "game/analytics/TimeRank.h"

#include <cmath>

namespace Amberlane::Analytics {

int TimeRankIndex(float seconds) {
    const double index = std::floor(double(seconds) / 30.0);
    // Tested before the cast, since converting NaN or infinity to int is undefined.
    if (!std::isfinite(index) || index < 0) return 0;
    // 400 s gives 13, which is capped to 10.
    return index > 10 ? 10 : int(index);
}

std::string_view TimeRank(float seconds) { return RankNames[size_t(TimeRankIndex(seconds))]; }

}  // namespace Amberlane::Analytics
