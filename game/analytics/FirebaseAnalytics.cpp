/*
 * Sends play reports to the analytics client as named events and mirrors each in the log.
 * Initialize waits for the online services if need be, and FinishStart then switches the client's
 * collection on. While collection is off the client drops the events, though their log lines still
 * appear. The waiting callback holds shared state instead of the platform, so it may run after the
 * platform is gone.
 */
#include "game/analytics/FirebaseAnalytics.h"

#include <charconv>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/firebase/FirebaseManager.h"

namespace Amberlane::Analytics {

using Firebase::FirebaseManager;

std::string SecondsText(float seconds) {
    // to_chars writes no terminating null, so the string's end comes from result.ptr. The shortest
    // form of any float fits easily in 32 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}

namespace {

// The float's decimal value, so the report holds 29.9 and not 29.899999618530273.
double ReportSeconds(float seconds) { return std::strtod(SecondsText(seconds).c_str(), nullptr); }

}  // namespace

FirebaseAnalytics::FirebaseAnalytics(AnalyticsClient& client) : client_(client) {}

// A waiting start checks this flag before it touches the client. The flag is a plain bool, so the
// callback and this destructor must run on the same thread.
FirebaseAnalytics::~FirebaseAnalytics() { state_->alive = false; }

void FirebaseAnalytics::Initialize() {
    const Firebase::AsyncTask done;
    start_ = done;
    // Completes done whether the start succeeded, failed or was abandoned, so a finished StartTask
    // alone doesn't mean collection is on; isInitialized() tells that.
    auto finish = [state = state_, client = &client_, done](const Firebase::AsyncTask& services) {
        if (state->alive) FinishStart(*state, *client, services);
        done.Complete();
    };
    // When the services are already up the whole start runs inside this call, which is why start_
    // is assigned first.
    if (FirebaseManager::IsInitialized()) finish(Firebase::AsyncTask::Completed());
    else FirebaseManager::InitializeAsync().ContinueWith(finish);
}

void FirebaseAnalytics::FinishStart(State& state, AnalyticsClient& client, const Firebase::AsyncTask& services) {
    try {
        // Raises the error of a failed service start-up, if there was one; both handlers below log
        // it and leave collection as it was.
        services.Rethrow();
    } catch (const std::exception& e) {
        engine::LogError(std::string("[FirebaseAnalytics] Start failed: ") + e.what());
        return;
    } catch (...) {
        engine::LogError("[FirebaseAnalytics] Start failed");
        return;
    }
    // Without the service app nothing may be collected: the start ends here, unfinished.
    if (!FirebaseManager::IsInitialized()) {
        engine::LogWarning("[FirebaseAnalytics] Services are not ready; data collection stays off.");
        return;
    }
    engine::LogInfo("[FirebaseAnalytics] Enabling data collection.");
    client.SetCollectionEnabled(true);
    state.isInitialized = true;
    engine::LogInfo("[FirebaseAnalytics] Initialized.");
}

void FirebaseAnalytics::LogLevelStart(const std::string& sceneName) {
    client_.LogEvent("level_start", {{"level_name", sceneName}});
    engine::LogInfo("[FirebaseAnalytics] Level start, Name: " + sceneName);
}

void FirebaseAnalytics::LogLevelQuit(const std::string& sceneName) {
    client_.LogEvent("level_quit", {{"level_name", sceneName}});
    engine::LogInfo("[FirebaseAnalytics] Level quit, Name: " + sceneName);
}

// The first pass reports time and rank; a repeat sends only the level name, under another event
// name. The last log line gives the time either way. For 95.5 s, floor(95.5 / 30) is 3, so the
// rank is "1m30s~2m".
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

// Names are not checked in these reports: an empty one still makes an event, and broken UTF-8 is
// replaced when the client builds its line.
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
