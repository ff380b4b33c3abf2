#pragma once
// Time ranks: a duration in seconds sorted into one of eleven 30 s steps for the reports.
#include <array>
#include <string_view>

namespace Amberlane::Analytics {

// The labels from index 6 on name wider spans than the 30 s they cover; kept as shipped so
// reports stay comparable across versions.
inline constexpr std::array<std::string_view, 11> RankNames{
    "~30s", "30s~1m", "1m~1m30s", "1m30s~2m", "2m~2m30s", "2m30s~3m", "3m~5m", "5m~10m", "10m~15m", "15m~20m", "20m~",
};

// floor(seconds / 30) clamped to 0..10; negative, infinite and NaN durations get 0.
int TimeRankIndex(float seconds);
std::string_view TimeRank(float seconds);

}  // namespace Amberlane::Analytics
