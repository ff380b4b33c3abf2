// Service start-up: one attempt at a time, never repeated once it succeeded, a failed check
// named in the log and tried again on the next call, an exception handed to the caller.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "engine/base/Log.h"
#include "game/analytics/AnalyticsClient.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/firebase/FirebaseManager.h"

using namespace Amberlane::Firebase;
using engine::EngineLog;

namespace {

// A device whose check answers what the test says, optionally held until the test lets go.
class FakeServices : public FirebaseServices {
public:
    explicit FakeServices(DependencyStatus answer) : answer_(answer) {}

    std::future<DependencyStatus> CheckAndFixDependenciesAsync() override {
        std::unique_lock lock(mutex_);
        ++checks_;
        entered_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        if (throws_) throw std::runtime_error("check blew up");
        std::promise<DependencyStatus> result;
        result.set_value(answer_);
        return result.get_future();
    }
    void CreateDefaultApp() override {
        std::lock_guard lock(mutex_);
        ++apps_;
    }

    void Hold() { std::lock_guard lock(mutex_); held_ = true; }
    void Release() {
        { std::lock_guard lock(mutex_); held_ = false; }
        changed_.notify_all();
    }
    void WaitForCheck() {
        std::unique_lock lock(mutex_);
        entered_.wait(lock, [this] { return checks_ > 0; });
    }
    void Answer(DependencyStatus answer) { std::lock_guard lock(mutex_); answer_ = answer; }
    void Throw(bool on) { std::lock_guard lock(mutex_); throws_ = on; }
    int checks() { std::lock_guard lock(mutex_); return checks_; }
    int apps() { std::lock_guard lock(mutex_); return apps_; }

private:
    std::mutex mutex_;
    std::condition_variable entered_, changed_;
    DependencyStatus answer_;
    bool held_ = false, throws_ = false;
    int checks_ = 0, apps_ = 0;
};

class FirebaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FirebaseManager::Reset();
        EngineLog::ClearHistory();
    }
    void TearDown() override { FirebaseManager::Reset(); }
    std::shared_ptr<FakeServices> Install(DependencyStatus answer) {
        auto fake = std::make_shared<FakeServices>(answer);
        FirebaseManager::SetServices(fake);
        return fake;
    }
};

TEST_F(FirebaseManagerTest, DesktopStartsOnceAndThenAnswersAtOnce) {
    FirebaseManager::InitializeAsync().get();
    EXPECT_TRUE(FirebaseManager::IsInitialized());
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Initializing..."), 1);
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Confirm Google Play services version."), 1);
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Initialized"), 1);

    auto again = FirebaseManager::InitializeAsync();
    EXPECT_EQ(again.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    again.get();
    EXPECT_EQ(EngineLog::CountContaining("[FirebaseManager] Initializing..."), 1);
}

TEST_F(FirebaseManagerTest, TwoCallersAtOnceMakeOneAttempt) {
    auto fake = Install(DependencyStatus::Available);
    fake->Hold();
    auto first = FirebaseManager::InitializeAsync();
    fake->WaitForCheck();  // the first holds the slot, mid-check
    auto second = FirebaseManager::InitializeAsync();
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    fake->Release();
    first.get();
    second.get();
    EXPECT_TRUE(FirebaseManager::IsInitialized());
    EXPECT_EQ(fake->checks(), 1);
    EXPECT_EQ(fake->apps(), 1);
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
        FirebaseManager::Reset();
        EngineLog::ClearHistory();
        auto fake = Install(c.state);
        FirebaseManager::InitializeAsync().get();
        EXPECT_FALSE(FirebaseManager::IsInitialized());
        EXPECT_EQ(fake->apps(), 0);
        EXPECT_TRUE(EngineLog::Contains(std::string("[FirebaseManager] Could not resolve all Firebase dependencies: ") +
                                        c.name));
        EXPECT_FALSE(EngineLog::Contains("[FirebaseManager] Initialized"));

        fake->Answer(DependencyStatus::Available);
        FirebaseManager::InitializeAsync().get();
        EXPECT_TRUE(FirebaseManager::IsInitialized());
        EXPECT_EQ(fake->checks(), 2);
    }
}

TEST_F(FirebaseManagerTest, AnExceptionReachesTheCallerAndFreesTheSlot) {
    auto fake = Install(DependencyStatus::Available);
    fake->Throw(true);
    EXPECT_THROW(FirebaseManager::InitializeAsync().get(), std::runtime_error);
    EXPECT_FALSE(FirebaseManager::IsInitialized());

    fake->Throw(false);
    auto retry = FirebaseManager::InitializeAsync();
    ASSERT_EQ(retry.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the slot was never released";
    retry.get();
    EXPECT_TRUE(FirebaseManager::IsInitialized());
}

TEST_F(FirebaseManagerTest, AnalyticsCollectsNothingWhenTheServicesCannotStart) {
    Amberlane::Analytics::AnalyticsClient client;
    auto fake = Install(DependencyStatus::UnavailableUpdating);
    Amberlane::Analytics::FirebaseAnalytics analytics(client);
    analytics.Initialize();
    analytics.StartTask().get();
    EXPECT_FALSE(analytics.isInitialized());
    EXPECT_FALSE(client.CollectionEnabled());
    EXPECT_FALSE(EngineLog::Contains("[FirebaseAnalytics] Initialized."));

    // Reports still go through the platform without failing; the client drops them.
    analytics.LogLevelStart("1_1");
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_TRUE(EngineLog::Contains("[FirebaseAnalytics] Level start, Name: 1_1"));

    // A later start finds the services ready once the device is.
    fake->Answer(DependencyStatus::Available);
    analytics.Initialize();
    analytics.StartTask().get();
    EXPECT_TRUE(analytics.isInitialized());
    EXPECT_TRUE(client.CollectionEnabled());
}

}  // namespace
