#pragma once
// Sends the game's reports to the analytics service once the online services are up.
#include <array>
#include <memory>
#include <string_view>

#include "game/analytics/AnalyticsClient.h"
#include "game/analytics/IAnalyticsPlatform.h"
#include "game/analytics/TimeRank.h"
#include "game/firebase/AsyncTask.h"

namespace Amberlane::Analytics {

class FirebaseAnalytics : public IAnalyticsPlatform {
public:
    static constexpr const std::array<std::string_view, 11>& RankNames = Analytics::RankNames;
    static std::string_view GetTimeRank(float seconds) { return TimeRank(seconds); }

    // client must outlive the platform.
    explicit FirebaseAnalytics(AnalyticsClient& client = AnalyticsClient::Instance());
    // A start still waiting for the services then ends without touching anything.
    ~FirebaseAnalytics() override;

    // Once the online services are up (now, or when their start-up ends), switches
    // collection on. Returns at once either way.
    void Initialize() override;
    bool isInitialized() const { return state_->isInitialized; }
    // The end of the last start (tests look at it).
    const Firebase::AsyncTask& StartTask() const { return start_; }

    void LogLevelStart(const std::string& sceneName) override;
    void LogLevelQuit(const std::string& sceneName) override;
    void LogSceneStay(const std::string& sceneName, float time) override;
    void LogLevelComplete(const std::string& sceneName, float time, bool isLoged) override;
    void LogButtonClick(const std::string& buttonName) override;
    void LogChapterButtonClick(const std::string& chapter) override;
    void LogLanguageChange(const std::string& languageName) override;

private:
    // Shared with a start still waiting for the services, which may end after the platform.
    struct State {
        bool alive = true;
        bool isInitialized = false;
    };
    static void FinishStart(State& state, AnalyticsClient& client, const Firebase::AsyncTask& services);

    AnalyticsClient& client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    Firebase::AsyncTask start_ = Firebase::AsyncTask::Completed();
};

// Seconds as the log lines and reports write them: the shortest text that reads back as the
// same float ("29.9", "30").
std::string SecondsText(float seconds);

}  // namespace Amberlane::Analytics
