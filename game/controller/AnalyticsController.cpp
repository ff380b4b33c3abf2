/*
 * Passes each play report on to two analytics platforms, Firebase first. The Log methods share one
 * path: each wraps its arguments in a lambda and hands it to Forward, which calls it once for each
 * platform that exists. Awake creates the platforms, and until then reports are dropped.
 */
#include "game/controller/AnalyticsController.h"

#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/analytics/ServiceAnalytics.h"
#include "game/controller/StandIn.h"

namespace Amberlane::Controller {
namespace {
const auto kReg = engine::Register<AnalyticsController>("AnalyticsController");
}  // namespace

AnalyticsController* AnalyticsController::m_Instance = nullptr;

AnalyticsController& AnalyticsController::Get() {
    return StandIn<AnalyticsController>::Or(m_Instance, "AnalyticsManager", "play reports are dropped");
}

AnalyticsController::~AnalyticsController() {
    // Cleared here as well as in OnDestroy, so the pointer can't outlive the object. The
    // comparison keeps a newer controller published when an older one goes.
    if (m_Instance == this) m_Instance = nullptr;
}

void AnalyticsController::Awake() {
    // The latest controller to wake takes over, even if another is already published.
    m_Instance = this;
    engine::LogInfo("[AnalyticsManager] Initializing...");
    firebaseAnalytics = std::make_unique<Analytics::FirebaseAnalytics>();
    firebaseAnalytics->Initialize();
    serviceAnalytics = std::make_unique<Analytics::ServiceAnalytics>();
    serviceAnalytics->Initialize();
}

void AnalyticsController::OnDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
}

template <class Report>
void AnalyticsController::Forward(Report report) {
    // The null checks let a controller without platforms accept reports and do nothing with them.
    if (firebaseAnalytics) report(*firebaseAnalytics);
    if (serviceAnalytics) report(*serviceAnalytics);
}

void AnalyticsController::LogLevelStart(const std::string& sceneName) {
    // The lambda may capture by reference because Forward runs it before returning and doesn't
    // keep it.
    Forward([&](Analytics::IAnalytics& a) { a.LogLevelStart(sceneName); });
}

void AnalyticsController::LogLevelQuit(const std::string& sceneName) {
    Forward([&](Analytics::IAnalytics& a) { a.LogLevelQuit(sceneName); });
}

void AnalyticsController::LogSceneStay(const std::string& sceneName, float time) {
    Forward([&](Analytics::IAnalytics& a) { a.LogSceneStay(sceneName, time); });
}

void AnalyticsController::LogLevelComplete(const std::string& sceneName, float time, bool isLoged) {
    Forward([&](Analytics::IAnalytics& a) { a.LogLevelComplete(sceneName, time, isLoged); });
}

void AnalyticsController::LogButtonClick(const std::string& buttonName) {
    Forward([&](Analytics::IAnalytics& a) { a.LogButtonClick(buttonName); });
}

void AnalyticsController::LogChapterButtonClick(const std::string& chapter) {
    Forward([&](Analytics::IAnalytics& a) { a.LogChapterButtonClick(chapter); });
}

void AnalyticsController::LogLanguageChange(const std::string& languageName) {
    Forward([&](Analytics::IAnalytics& a) { a.LogLanguageChange(languageName); });
}

}  // namespace Amberlane::Controller
