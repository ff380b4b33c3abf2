#include "game/Install.h"

#include "engine/base/Service.h"
#include "engine/data/TermTable.h"
#include "game/analytics/AnalyticsClient.h"
#include "game/firebase/FirebaseManager.h"
#include "game/ui/DiscordBannerUI.h"
#include "game/ui/UI_SocialMedia.h"

namespace Amberlane {

namespace {

// Loads the terms and picks the run's language when the app starts its services (after the
// preferences are open, so the remembered language is there to be found).
class LanguageService : public engine::EngineService {
public:
    void Start(bool) override {
        auto& table = engine::TermTable::Instance();
        if (table.Load()) table.ChooseStartLanguage();
    }
};

// A new run reads the start screen's settings afresh, so a changed setting needs no rebuild.
class SettingsService : public engine::EngineService {
public:
    void Start(bool) override { UI::StartScreenSettings::Reload(); }
};

// A run begins when the app starts its services: the community banner may be offered again.
class BannerRunService : public engine::EngineService {
public:
    void Start(bool) override { UI::DiscordBannerUI::NeedShow = true; }
};

// Looks at a waiting dependency check once a frame.
class FirebaseStartService : public engine::EngineService {
public:
    void Update(float) override { Firebase::FirebaseManager::Update(); }
};

// Ticks the analytics client once a frame; at exit writes what is left and switches
// collection off, so the next run of the services starts the way a new process does.
class AnalyticsClientService : public engine::EngineService {
public:
    void Update(float dt) override { Analytics::AnalyticsClient::Instance().Update(dt); }
    void Stop() override {
        auto& client = Analytics::AnalyticsClient::Instance();
        client.Flush();
        client.SetCollectionEnabled(false);
    }
};

}  // namespace

void InstallGame() {
    static bool installed = false;
    if (installed) return;
    installed = true;

    static BannerRunService banner;
    static LanguageService language;
    static SettingsService settings;
    static FirebaseStartService firebase;
    static AnalyticsClientService analytics;
    engine::InstallService(banner);
    engine::InstallService(language);
    engine::InstallService(settings);
    engine::InstallService(firebase);
    engine::InstallService(analytics);
}

}  // namespace Amberlane
