// A headless run booting into the menu: the analytics file stays empty until the services
// are up and collection is on, then holds the reports in order with their parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "harness/Harness.h"
#include "game/analytics/AnalyticsClient.h"
#include "game/controller/AnalyticsController.h"
#include "game/firebase/FirebaseManager.h"

using namespace Amberlane;
namespace fs = std::filesystem;

namespace {

// A device whose dependency check answers only when the test lets it.
class SlowServices : public Firebase::FirebaseServices {
public:
    std::future<Firebase::DependencyStatus> CheckAndFixDependenciesAsync() override {
        answer_ = std::promise<Firebase::DependencyStatus>();
        return answer_.get_future();
    }
    void CreateDefaultApp() override {}
    void Open() { answer_.set_value(Firebase::DependencyStatus::Available); }

private:
    std::promise<Firebase::DependencyStatus> answer_;
};

std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AnalyticsPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Firebase::FirebaseManager::Reset();
        Analytics::AnalyticsClient::Instance().Reset();
    }
    void TearDown() override {
        Firebase::FirebaseManager::Reset();
        Analytics::AnalyticsClient::Instance().Reset();
    }
    std::shared_ptr<SlowServices> services = std::make_shared<SlowServices>();
};

TEST_F(AnalyticsPlayTest, NothingIsWrittenUntilCollectionIsOnThenReportsInOrder) {
    Firebase::FirebaseManager::SetServices(services);
    auto& client = Analytics::AnalyticsClient::Instance();
    {
        harness::Harness h;  // its end removes the data folder
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.UntilScene("Menu"));
        const fs::path file = fs::path(h.dataDir()) / Analytics::AnalyticsClient::kFileName;
        auto* analytics = Controller::AnalyticsController::Instance();
        ASSERT_NE(analytics, nullptr) << "the persistent scenes carry the facade";

        analytics->LogButtonClick("before");  // the services are still starting
        h.RunSeconds(11);                     // past the client's timer
        client.Flush();
        EXPECT_FALSE(client.CollectionEnabled());
        EXPECT_TRUE(Lines(file).empty());

        services->Open();
        ASSERT_TRUE(h.RunUntil([&] { return client.CollectionEnabled(); }, 5));
        analytics->LogChapterButtonClick("1");
        analytics->LogLevelStart("1_1");
        analytics->LogLevelComplete("1_1", 31.5f, false);
        h.RunSeconds(11);
        const auto lines = Lines(file);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["name"], "chapter_button_click");
        EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"chapter", "1"}}));
        EXPECT_EQ(lines[1]["name"], "level_start");
        EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"level_name", "1_1"}}));
        EXPECT_EQ(lines[2]["name"], "level_complete");
        EXPECT_EQ(lines[2]["parameters"],
                  (nlohmann::json{{"level_name", "1_1"}, {"time_elapsed", 31.5}, {"time_rank", "30s~1m"}}));
        EXPECT_LE(lines[0]["time"].get<double>(), lines[2]["time"].get<double>());

        // What is still pending when the run ends is written on the way out.
        analytics->LogLevelQuit("1_1");
        EXPECT_EQ(Lines(file).size(), 3u);
        engine::App::StopServices();
        const auto after = Lines(file);
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(after[3]["name"], "level_quit");
    }
}

}  // namespace
