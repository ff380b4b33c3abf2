#pragma once
// The one facade through which the game reports play: every report goes to the Firebase
// platform, then to the second platform, with the same arguments.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/analytics/IAnalytics.h"
#include "game/analytics/IAnalyticsPlatform.h"

namespace Amberlane::Controller {

class AnalyticsController : public engine::Component, public Analytics::IAnalytics {
public:
    // The live facade, or null before one is created (and after it is gone).
    static AnalyticsController* Instance() { return m_Instance; }
    // Never null: without a live facade, a stand-in with no platforms drops every report.
    static AnalyticsController& Get();
    ~AnalyticsController() override;

    // Publishes itself and starts both platforms; reports are forwarded from now on.
    void Awake() override;
    void OnDestroy() override;

    void LogLevelStart(const std::string& sceneName) override;
    void LogLevelQuit(const std::string& sceneName) override;
    void LogSceneStay(const std::string& sceneName, float time) override;
    void LogLevelComplete(const std::string& sceneName, float time, bool isLoged) override;
    void LogButtonClick(const std::string& buttonName) override;
    void LogChapterButtonClick(const std::string& chapter) override;
    void LogLanguageChange(const std::string& languageName) override;

    std::unique_ptr<Analytics::IAnalyticsPlatform> firebaseAnalytics;
    std::unique_ptr<Analytics::IAnalyticsPlatform> serviceAnalytics;

private:
    template <class Report> void Forward(Report report);
    static AnalyticsController* m_Instance;
};

}  // namespace Amberlane::Controller
