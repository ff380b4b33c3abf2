#include "game/analytics/FirebaseAnalytics.h"

#include <charconv>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/firebase/BackgroundTask.h"
#include "game/firebase/FirebaseManager.h"

namespace Amberlane::Analytics {

using Firebase::FirebaseManager;

std::string SecondsText(float seconds) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}

namespace {

// The float's decimal value, so the report holds 29.9 and not 29.899999618530273.
double ReportSeconds(float seconds) { return std::strtod(SecondsText(seconds).c_str(), nullptr); }

}  // namespace

FirebaseAnalytics::FirebaseAnalytics(AnalyticsClient& client) : client_(client) {}

FirebaseAnalytics::~FirebaseAnalytics() {
    std::lock_guard lock(state_->mutex);
    state_->alive = false;
}

void FirebaseAnalytics::Initialize() {
    start_ = Firebase::RunInBackground([state = state_, client = &client_] {
        try {
            if (!FirebaseManager::IsInitialized()) FirebaseManager::InitializeAsync().get();
        } catch (const std::exception& e) {
            engine::LogError(std::string("[FirebaseAnalytics] Start failed: ") + e.what());
            return;
        }
        std::lock_guard lock(state->mutex);
        if (!state->alive) return;
        // Without the service app nothing may be collected: the start ends here, unfinished.
        if (!FirebaseManager::IsInitialized()) {
            engine::LogWarning("[FirebaseAnalytics] Services are not ready; data collection stays off.");
            return;
        }
        engine::LogInfo("[FirebaseAnalytics] Enabling data collection.");
        client->SetCollectionEnabled(true);
        state->isInitialized.store(true);
        engine::LogInfo("[FirebaseAnalytics] Initialized.");
    });
}

void FirebaseAnalytics::LogLevelStart(const std::string& sceneName) {
    client_.LogEvent("level_start", {{"level_name", sceneName}});
    engine::LogInfo("[FirebaseAnalytics] Level start, Name: " + sceneName);
}

void FirebaseAnalytics::LogLevelQuit(const std::string& sceneName) {
    client_.LogEvent("level_quit", {{"level_name", sceneName}});
    engine::LogInfo("[FirebaseAnalytics] Level quit, Name: " + sceneName);
}

void FirebaseAnalytics::LogLevelComplete(const std::string& sceneName, float time, bool isLoged) {
    const std::string rank(TimeRank(time));
    if (!isLoged) {
        client_.LogEvent("level_complete",
                         {{"level_name", sceneName}, {"time_elapsed", ReportSeconds(time)}, {"time_rank", rank}});
        engine::LogInfo("[FirebaseAnalytics] Level complete, Name: " + sceneName + ",Pass state: False");
    } else {
        client_.LogEvent("level_complete_extra", {{"level_name", sceneName}});
        engine::LogInfo("[FirebaseAnalytics] Level extra, Name: " + sceneName + ",Pass state: True");
    }
    engine::LogInfo("[FirebaseAnalytics] Level time, Name: " + sceneName + ", Rank: " + rank +
                    ", Time: " + SecondsText(time));
}

void FirebaseAnalytics::LogSceneStay(const std::string& sceneName, float time) {
    const std::string rank(TimeRank(time));
    client_.LogEvent("scene_stay",
                     {{"level_name", sceneName}, {"time_elapsed", ReportSeconds(time)}, {"time_rank", rank}});
    engine::LogInfo("[FirebaseAnalytics] Scene stay, Name: " + sceneName + ", Rank: " + rank +
                    ", Time: " + SecondsText(time));
}

void FirebaseAnalytics::LogButtonClick(const std::string& buttonName) {
    client_.LogEvent("button_click", {{"button_name", buttonName}});
    engine::LogInfo("[FirebaseAnalytics] Button click, Button name: " + buttonName);
}

void FirebaseAnalytics::LogChapterButtonClick(const std::string& chapter) {
    client_.LogEvent("chapter_button_click", {{"chapter", chapter}});
    engine::LogInfo("[FirebaseAnalytics] Chapter click, Chapter: " + chapter);
}

void FirebaseAnalytics::LogLanguageChange(const std::string& languageName) {
    client_.LogEvent("language_change", {{"language_name", languageName}});
    engine::LogInfo("[FirebaseAnalytics] Language change, Language name: " + languageName);
}

}  // namespace Amberlane::Analytics
