// Service start-up: one attempt at a time, never repeated once it succeeded, a failed check
// named in the log and tried again on the next call, an exception handed to the caller.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/analytics/AnalyticsClient.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/firebase/FirebaseManager.h"

using namespace Amberlane::Firebase;
using engine::EngineLog;

namespace {

// A device that answers each check when the test says so (or at once, if told to).
class FakeServices : public FirebaseServices {
public:
    // The answer is read when Answer runs, not when the check starts, so SetAnswer also changes
    // the reply to a check still waiting.
    explicit FakeServices(DependencyStatus answer) : answer_(answer) {}

    std::future<DependencyStatus> CheckAndFixDependenciesAsync() override {
        // Counted before the throw, so a refused check is an attempt as well.
        ++checks;
        if (throwsAtOnce) throw std::runtime_error("check refused");
        // A promise takes only one result, so each check needs a new one. Replacing a promise
        // still unanswered would end its future with a broken_promise error, so a held check has
        // to be answered or failed before the next begins.
        pending_ = std::promise<DependencyStatus>();
        auto answer = pending_.get_future();
        // When not held, the future is ready before it is returned, which lets a start finish
        // inside InitializeAsync without an Update.
        if (!held) Answer();
        return answer;
    }
    void CreateDefaultApp() override { ++apps; }

    // One call of Answer or Fail for each check; a second result for the same promise throws
    // std::future_error.
    void Answer() { pending_.set_value(answer_); }
    void Fail() { pending_.set_exception(std::make_exception_ptr(std::runtime_error("check blew up"))); }
    void SetAnswer(DependencyStatus answer) { answer_ = answer; }

    // Leaves the check waiting until the test calls Answer or Fail.
    bool held = false;
    // Goes before held: the call throws and no future is made.
    bool throwsAtOnce = false;
    int checks = 0;
    int apps = 0;

private:
    DependencyStatus answer_;
    std::promise<DependencyStatus> pending_;
};

// The manager is reached through static calls, so its state would carry over from test to test
// without the resets on both sides. A test installs a fake, starts the services, and then reads
// the task, the log and the fake's counters. An answer given late is only seen after an Update, so
// those tests call Answer or Fail first and Update next.
class FirebaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FirebaseManager::Reset();
        // Several tests compare exact numbers of log lines, which earlier output would spoil.
        EngineLog::ClearHistory();
    }
    void TearDown() override { FirebaseManager::Reset(); }
    // Ownership is shared, so the test can go on steering the fake and reading its counters after
    // handing it over.
    std::shared_ptr<FakeServices> Install(DependencyStatus answer) {
        auto fake = std::make_shared<FakeServices>(answer);
        FirebaseManager::SetServices(fake);
        return fake;
    }
};

TEST_F(FirebaseManagerTest, DesktopStartsOnceAndThenAnswersAtOnce) {
    const AsyncTask first = FirebaseManager::InitializeAsync();
    EXPECT_TRUE(first.IsCompleted());  // the desktop answers at once
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_TRUE(FirebaseManager::IsInitialized());
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Initializing..."), 1);
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Confirm Google Play services version."), 1);
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Initialized"), 1);

    // The second start is complete on return and adds no "Initializing..." line, so it took no new
    // attempt.
    EXPECT_TRUE(FirebaseManager::InitializeAsync().IsCompleted());
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Initializing..."), 1);
}

TEST_F(FirebaseManagerTest, TwoCallersAtOnceMakeOneAttempt) {
    auto fake = Install(DependencyStatus::Available);
    fake->held = true;
    std::vector<std::string> ended;
    FirebaseManager::InitializeAsync().ContinueWith([&](const AsyncTask&) { ended.push_back("first"); });
    FirebaseManager::InitializeAsync().ContinueWith([&](const AsyncTask&) { ended.push_back("second"); });
    FirebaseManager::Update();
    EXPECT_TRUE(ended.empty());  // the device hasn't answered
    EXPECT_EQ(fake->checks, 1);  // the second waits for the slot

    fake->Answer();
    // This one Update finishes the first attempt and lets the second caller through. That caller
    // finds the services up, so checks and apps both stay at 1, and the two continuations run in
    // the order of the calls.
    FirebaseManager::Update();
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(FirebaseManager::IsInitialized());
    EXPECT_EQ(fake->checks, 1);
    EXPECT_EQ(fake->apps, 1);
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Initializing..."), 1);
}

TEST_F(FirebaseManagerTest, AFailedCheckNamesTheStateAndTheNextCallTriesAgain) {
    const struct {
        DependencyStatus state;
        const char* name;
    } cases[] = {
        {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
        {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
        {DependencyStatus::UnavilableMissing, "UnavilableMissing"},
        {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
        {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
        {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
        {DependencyStatus::UnavailableOther, "UnavailableOther"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with the services up, and without a reset the next one would return at
        // once and never check.
        FirebaseManager::Reset();
        EngineLog::ClearHistory();
        auto fake = Install(c.state);
        const AsyncTask failed = FirebaseManager::InitializeAsync();
        EXPECT_TRUE(failed.IsCompleted());
        EXPECT_FALSE(failed.IsFaulted());  // a refusal is not an exception
        EXPECT_FALSE(FirebaseManager::IsInitialized());
        EXPECT_EQ(fake->apps, 0);
        EXPECT_TRUE(EngineLog::Contains(std::string("[FirebaseManager] Could not resolve all Firebase dependencies: ") +
                                        c.name));
        EXPECT_FALSE(EngineLog::Contains("[FirebaseManager] Initialized"));

        // The same fake stays installed, so its count of 2 covers the refused check and the retry.
        fake->SetAnswer(DependencyStatus::Available);
        FirebaseManager::InitializeAsync();
        EXPECT_TRUE(FirebaseManager::IsInitialized());
        EXPECT_EQ(fake->checks, 2);
    }
}

TEST_F(FirebaseManagerTest, AnExceptionReachesTheCallerAndFreesTheSlot) {
    auto fake = Install(DependencyStatus::Available);
    // Both rounds use one fake and no reset between them. The second round can only fail through
    // its answer if the first gave the slot back.
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "thrown by the check" : "thrown through its answer");
        fake->throwsAtOnce = atOnce;
        fake->held = !atOnce;
        const AsyncTask attempt = FirebaseManager::InitializeAsync();
        if (!atOnce) {
            // The failure is stored in the future first, and the Update then carries it to the
            // waiting task.
            fake->Fail();
            FirebaseManager::Update();
        }
        ASSERT_TRUE(attempt.IsCompleted());
        EXPECT_THROW(attempt.Rethrow(), std::runtime_error);
        EXPECT_FALSE(FirebaseManager::IsInitialized());
    }
    fake->throwsAtOnce = false;
    fake->held = false;
    // A slot still held after either failure would leave this attempt waiting, although the fake
    // now answers at once.
    const AsyncTask retry = FirebaseManager::InitializeAsync();
    EXPECT_TRUE(retry.IsCompleted()) << "the slot was never released";
    EXPECT_TRUE(FirebaseManager::IsInitialized());
}

TEST_F(FirebaseManagerTest, AnalyticsCollectsOnlyOnceTheServicesAreUp) {
    // Declared before the analytics object built on it, so it is destroyed after it.
    Amberlane::Analytics::AnalyticsClient client;
    auto fake = Install(DependencyStatus::UnavailableUpdating);
    Amberlane::Analytics::FirebaseAnalytics analytics(client);
    analytics.Initialize();
    // A completed start is not a successful one: the task ends on a refusal too, and isInitialized
    // tells the two apart.
    EXPECT_TRUE(analytics.StartTask().IsCompleted());
    EXPECT_FALSE(analytics.isInitialized());
    EXPECT_FALSE(client.CollectionEnabled());
    EXPECT_FALSE(EngineLog::Contains("[FirebaseAnalytics] Initialized."));

    // Reports still go through the platform without failing; the client drops them.
    analytics.LogLevelStart("1_1");
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_TRUE(EngineLog::Contains("[FirebaseAnalytics] Level start, Name: 1_1"));

    // A later start waits for a slow device, then switches collection on.
    fake->SetAnswer(DependencyStatus::Available);
    fake->held = true;
    // StartTask now gives the task of this second start, which is pending again although the first
    // had completed.
    analytics.Initialize();
    FirebaseManager::Update();
    EXPECT_FALSE(analytics.StartTask().IsCompleted());
    EXPECT_FALSE(client.CollectionEnabled());
    fake->Answer();
    FirebaseManager::Update();
    EXPECT_TRUE(analytics.StartTask().IsCompleted());
    EXPECT_TRUE(analytics.isInitialized());
    EXPECT_TRUE(client.CollectionEnabled());
}

TEST_F(FirebaseManagerTest, AStartThatOutlivesItsPlatformTouchesNothing) {
    Amberlane::Analytics::AnalyticsClient client;
    auto fake = Install(DependencyStatus::Available);
    fake->held = true;
    // Held by pointer so that it can be destroyed while its start is still waiting for the device.
    auto analytics = std::make_unique<Amberlane::Analytics::FirebaseAnalytics>(client);
    analytics->Initialize();
    analytics.reset();
    fake->Answer();
    FirebaseManager::Update();
    // The attempt belongs to the manager and still succeeds, which shows that the answer did
    // arrive. Collection staying off then means the destroyed object's part of the start did not
    // run.
    EXPECT_TRUE(FirebaseManager::IsInitialized());
    EXPECT_FALSE(client.CollectionEnabled());
}

}  // namespace
