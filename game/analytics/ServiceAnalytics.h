#pragma once
// The second analytics platform. This build sends nothing through it; it is kept so the
// facade forwards to both platforms the same way on every build.
#include <array>
#include <string_view>

#include "game/analytics/IAnalyticsPlatform.h"
#include "game/analytics/TimeRank.h"

namespace Amberlane::Analytics {

class ServiceAnalytics : public IAnalyticsPlatform {
public:
    static constexpr const std::array<std::string_view, 11>& RankNames = Analytics::RankNames;
    static std::string_view GetTimeRank(float seconds) { return TimeRank(seconds); }

    void Initialize() override {}
    void LogLevelStart(const std::string&) override {}
    void LogLevelQuit(const std::string&) override {}
    void LogSceneStay(const std::string&, float) override {}
    void LogLevelComplete(const std::string&, float, bool) override {}
    void LogButtonClick(const std::string&) override {}
    void LogChapterButtonClick(const std::string&) override {}
    void LogLanguageChange(const std::string&) override {}
};

}  // namespace Amberlane::Analytics
