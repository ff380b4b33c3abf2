// The managers are never null: without their persistent scenes, callers reach stand-ins whose
// behaviour is defined (requests dropped, run state kept) and announced once in the log.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/base/Log.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/MainController.h"
#include "game/controller/SceneController.h"
#include "game/controller/StandIn.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIManager.h"

namespace {

using Amberlane::StandIn;
using Amberlane::Controller::AnalyticsController;
using Amberlane::Controller::MainController;
using Amberlane::Controller::SceneController;
using Amberlane::UI::UIManager;

// Counts the warning lines that contain a text while it lives.
class WarningCount {
public:
    // Counting starts here, so lines logged earlier are missed. The sink captures this, which
    // means the object must stay where it was built until it is destroyed.
    explicit WarningCount(std::string part) : part_(std::move(part)) {
        id_ = engine::EngineLog::AddSink([this](const engine::LogEntry& e) {
            // Errors count as well, being above Warning.
            if (e.level >= engine::LogLevel::Warning && e.message.find(part_) != std::string::npos) ++count;
        });
    }
    // Unregisters before the members go, as the sink reads part_ and writes count.
    ~WarningCount() { engine::EngineLog::RemoveSink(id_); }
    int count = 0;

private:
    std::string part_;
    engine::LogSinkId id_;
};

// A type private to this file, so no other test can have used up its single announcement.
struct Probe {
    int value = 0;
};

struct CountingPanel : Amberlane::UI::UIBehaviour {
    int shows = 0;
    // The comma operator counts the call first, then returns true.
    bool Show() override { return ++shows, true; }
    bool Hide() override { return true; }
};

// Named apart from the StandIn suite below because gtest does not allow TEST and TEST_F in one
// suite.
class StandInTest : public gametest::GameTest {};

TEST(StandIn, TheLiveObjectWinsAndTheStandInIsOneObjectAnnouncedOnce) {
    // Must exist before the first Or call with null, since the announcement comes only once.
    WarningCount announced("[Probe] None loaded; probes are ignored");
    Probe live;
    EXPECT_EQ(&StandIn<Probe>::Or(&live, "Probe", "probes are ignored"), &live);
    EXPECT_EQ(announced.count, 0);  // nothing to say while the live one is there

    Probe& first = StandIn<Probe>::Or(nullptr, "Probe", "probes are ignored");
    // A value written through the first reference and read through the second shows that both
    // calls share one object and its state.
    first.value = 7;
    Probe& second = StandIn<Probe>::Or(nullptr, "Probe", "probes are ignored");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.value, 7);
    EXPECT_EQ(announced.count, 1);
    EXPECT_TRUE(StandIn<Probe>::Is(&first));
    EXPECT_FALSE(StandIn<Probe>::Is(&live));
    EXPECT_FALSE(StandIn<Probe>::Is(nullptr));
}

TEST_F(StandInTest, WithoutTheirScenesSceneAndPanelRequestsAreDroppedAndReportsGoNowhere) {
    ASSERT_EQ(SceneController::instance(), nullptr);
    ASSERT_EQ(UIManager::Instance(), nullptr);
    ASSERT_EQ(AnalyticsController::Instance(), nullptr);
    auto* panel = engine::World::Instance().CreateObject("Panel")->AddComponent<CountingPanel>();
    const std::string before = engine::World::Instance().activeSceneName();

    SceneController::Get().LoadScene("Menu");
    SceneController::Get().ForceBackToGallery(3);
    EXPECT_FALSE(UIManager::Get().ShowUI(*panel));
    panel->ShowByClick();
    AnalyticsController::Get().LogButtonClick("Start");
    // Gives a request that was queued instead of dropped the time to take effect.
    Seconds(1);

    EXPECT_EQ(engine::World::Instance().activeSceneName(), before);
    // The dropped request for gallery 3 must not leave its flag behind for later readers.
    EXPECT_FALSE(SceneController::Get().isBackToGallery);
    EXPECT_EQ(panel->shows, 0);  // a panel that opened could never be closed
    EXPECT_FALSE(UIManager::Get().IsShowingUI());
}

TEST_F(StandInTest, TheRunStateOutlivesTheCallerWithoutAMainControllerAndItsTimerRuns) {
    ASSERT_EQ(MainController::instance(), nullptr);
    MainController::Get().currentLevelId = 12;
    EXPECT_EQ(MainController::Get().currentLevelId, 12);
    int fired = 0;
    // Due at 0.5 s: nothing has fired after 0.4 s, and it has fired exactly once after 0.4 + 0.2 =
    // 0.6 s.
    MainController::Get().Timer([&fired] { ++fired; }, 0.5f);
    Seconds(0.4f);
    EXPECT_EQ(fired, 0);
    Seconds(0.2f);
    EXPECT_EQ(fired, 1);
    MainController::Get().currentLevelId = 0;  // the stand-in lasts for the process

    auto* live = engine::World::Instance().CreateObject("MainController")->AddComponent<MainController>();
    EXPECT_EQ(&MainController::Get(), live);
}

}  // namespace
