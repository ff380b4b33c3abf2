/*
 * Keeps the controller of the current run reachable and answers progress questions from two
 * stores. The one-time marks are read from and written to the preferences at each call, the
 * highest chapter comes from SaveController, and the current chapter and level live only in
 * memory. Awake publishes the instance and loads the saved progress, and OnDestroy withdraws it.
 */
#include "game/controller/MainController.h"

#include "engine/app/Application.h"
#include "engine/core/Registry.h"
#include "engine/core/Timers.h"
#include "engine/storage/Preferences.h"
#include "game/controller/DeveloperManager.h"
#include "game/controller/SaveController.h"
#include "game/controller/StandIn.h"

namespace Amberlane::Controller {
namespace {

// Nothing reads kReg; its initializer does the registration while the program's statics are set
// up.
const auto kReg = engine::Register<MainController>("MainController")
                      .Field("CurrentChapter", &MainController::CurrentChapter)
                      .Field("currentLevelId", &MainController::currentLevelId)
                      .Field("currentSceneName", &MainController::currentSceneName)
                      .Handler("SetLevelZeroCleared", &MainController::SetLevelZeroCleared)
                      .Handler("SetUnlockChapter", &MainController::SetUnlockChapter)
                      .Handler("SetNextCurrentChapter", &MainController::SetNextCurrentChapter)
                      .Handler("SetOpenChapterUI", &MainController::SetOpenChapterUI);

constexpr const char* kFirstStart = "isFirstStartGame";
constexpr const char* kUnlockChapter = "IsUnlockChapter";
constexpr const char* kPrologueStarted = "isPrologueStarted";

}  // namespace

MainController& MainController::Get() {
    return StandIn<MainController>::Or(instance_, "MainController", "the run state is kept by a stand-in");
}

void MainController::Awake() {
    // Published before Initialize, so that code reached from there already finds this controller.
    instance_ = this;
    engine::Application::SetTargetFrameRate(60);
    SaveController::instance().Initialize();
}

void MainController::OnDestroy() {
    // Cleared only while it still points here: if a newer controller has woken before this one is
    // destroyed, the newer one stays reachable.
    if (instance_ == this) instance_ = nullptr;
}

bool MainController::IsLevelZeroNotCleared() const {
    // The mark is inverted: 1 means not cleared. A missing key reads as 1, so a new player starts
    // uncleared until SetLevelZeroCleared stores 0.
    return engine::Preferences::Instance().GetInt(kFirstStart, 1) == 1;
}

bool MainController::IsPrologueStarted() const {
    // With no prologue mark but a first-start mark of 0, the second half still gives true.
    return engine::Preferences::Instance().GetInt(kPrologueStarted, 0) == 1 || !IsLevelZeroNotCleared();
}

bool MainController::isNeedUnlockChapter() const {
    return engine::Preferences::Instance().GetInt(kUnlockChapter, 0) == 1;
}

int MainController::Chapter() const {
    // Developer mode answers 4 without touching the stored chapter, so leaving the mode brings the
    // player's own back.
    return DeveloperManager::IsDeveloperMode() ? 4 : SaveController::instance().GetChapter();
}

void MainController::SetLevelZeroCleared() { engine::Preferences::Instance().SetInt(kFirstStart, 0); }

void MainController::SetPrologueStarted() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Reads first, so that calling this at each opening of the prologue stores the mark once.
    if (prefs.GetInt(kPrologueStarted, 0) != 1) prefs.SetInt(kPrologueStarted, 1);
}

void MainController::SetUnlockChapter(int value) { engine::Preferences::Instance().SetInt(kUnlockChapter, value); }

void MainController::SetCurrentLevelInfo(int chapter, int level) {
    CurrentChapter = chapter;
    currentLevelId = level;
}

// Moves the run on in memory only; the stored chapter is raised by SaveController::SaveChapter.
void MainController::SetNextCurrentChapter() { ++CurrentChapter; }

void MainController::Timer(Delegate_Timer function, float time, const engine::Object* owner) {
    // Without an owner the call belongs to this controller, which outlives every scene.
    engine::Timers::Instance().After(time, owner ? owner : this, std::move(function));
}

}  // namespace Amberlane::Controller
