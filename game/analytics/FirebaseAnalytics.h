#pragma once
// Sends the game's reports to the analytics service once the online services are up.
#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>

#include "game/analytics/AnalyticsClient.h"
#include "game/analytics/IAnalyticsPlatform.h"
#include "game/analytics/TimeRank.h"

namespace Amberlane::Analytics {

class FirebaseAnalytics : public IAnalyticsPlatform {
public:
    static constexpr const std::array<std::string_view, 11>& RankNames = Analytics::RankNames;
    static std::string_view GetTimeRank(float seconds) { return TimeRank(seconds); }

    // client must outlive the platform.
    explicit FirebaseAnalytics(AnalyticsClient& client = AnalyticsClient::Instance());
    // A start still waiting for the services then ends without touching anything.
    ~FirebaseAnalytics() override;

    // Waits (off the main thread) for the online services, then switches collection on.
    void Initialize() override;
    bool isInitialized() const { return state_->isInitialized.load(); }
    // The end of the last start; invalid before Initialize (tests wait on it).
    const std::shared_future<void>& StartTask() const { return start_; }

    void LogLevelStart(const std::string& sceneName) override;
    void LogLevelQuit(const std::string& sceneName) override;
    void LogSceneStay(const std::string& sceneName, float time) override;
    void LogLevelComplete(const std::string& sceneName, float time, bool isLoged) override;
    void LogButtonClick(const std::string& buttonName) override;
    void LogChapterButtonClick(const std::string& chapter) override;
    void LogLanguageChange(const std::string& languageName) override;

private:
    struct State {
        std::mutex mutex;  // held while the start finishes, and while the platform goes away
        bool alive = true;
        std::atomic<bool> isInitialized{false};
    };
    AnalyticsClient& client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();  // shared with the start thread
    std::shared_future<void> start_;
};

// Seconds as the log lines and reports write them: the shortest text that reads back as the
// same float ("29.9", "30").
std::string SecondsText(float seconds);

}  // namespace Amberlane::Analytics
