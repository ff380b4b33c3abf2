// The reports: time ranks, each event with its parameters and log lines, the client's file
// (collection switch, batching, a file that can't be written) and the facade's forwarding.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/analytics/AnalyticsClient.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/analytics/ServiceAnalytics.h"
#include "game/analytics/TimeRank.h"
#include "game/controller/AnalyticsController.h"
#include "game/firebase/FirebaseManager.h"

using namespace Amberlane;
using namespace Amberlane::Analytics;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Lines of the engine log, in order.
class LogLines {
public:
    // The sink holds a pointer to this object, so the object must stay where it is while
    // registered. Lines logged before it was made are not in the list, so make it ahead of the
    // code under test.
    LogLines() {
        sink_ = engine::EngineLog::AddSink([this](const engine::LogEntry& e) { lines_.push_back(e.message); });
    }
    // Runs before the members are destroyed, so the log can't push into a list that no longer
    // exists.
    ~LogLines() { engine::EngineLog::RemoveSink(sink_); }
    // Searching backwards from position 0 can match only at the very start, so a line that has the
    // prefix further in is left out.
    std::vector<std::string> StartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

private:
    std::vector<std::string> lines_;
    engine::LogSinkId sink_;
};

class AnalyticsTest : public ::testing::Test {
protected:
    // The client is one instance shared by all tests, so it is reset before it gets this test's
    // path and clock. The file is removed too, because some tests check that it does not exist
    // yet.
    void SetUp() override {
        fs::create_directories(dir);
        fs::remove(file);
        client.Reset();
        client.SetFilePath(file.string());
        // The client keeps a function that reads the fixture's clock, so a test can move time by
        // changing the field; the function must not be called once the fixture is gone.
        client.SetClock([this] { return clock; });
        Firebase::FirebaseManager::Reset();
        engine::World::Instance().Reset();
    }
    // The world goes first, while the client and the services that its components may use are
    // still in place; the folder goes last, after the client has let go of the test's state.
    void TearDown() override {
        engine::World::Instance().Reset();
        client.Reset();
        Firebase::FirebaseManager::Reset();
        fs::remove_all(dir);
    }

    // Reads one JSON document per line. A missing file gives an empty list, and a line that is not
    // valid JSON throws, which fails the test.
    std::vector<json> Lines() const {
        std::vector<json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    // Must stay declared above the file path, whose initial value is built from it.
    fs::path dir = fs::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));
    fs::path file = dir / "analytics.jsonl";
    // A half is exact in a double, so the time read back from the file can be compared with plain
    // equality.
    double clock = 1700000000.5;
    AnalyticsClient& client = AnalyticsClient::Instance();
};

// The finite cases fit whole 30-second steps held to 0 through 10: 90 s is step 3, "1m30s~2m"; 299
// s is step 9, "15m~20m"; 300 s and above stay on step 10. Negative times stay on step 0.
TEST(TimeRank, ThirtySecondStepsClampedToElevenLabels) {
    // Infinity is not treated as a very large time: 100000 s gets the last label, but positive
    // infinity gets the first one, as do negative infinity and NaN.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float seconds;
        const char* rank;
    } cases[] = {
        {0.f, "~30s"},       {29.9f, "~30s"},      {30.f, "30s~1m"},    {59.99f, "30s~1m"},
        {90.f, "1m30s~2m"},  {179.9f, "2m30s~3m"}, {200.f, "3m~5m"},    {210.f, "5m~10m"},
        {250.f, "10m~15m"},  {299.f, "15m~20m"},   {300.f, "20m~"},     {301.f, "20m~"},
        {100000.f, "20m~"},  {-0.5f, "~30s"},      {-400.f, "~30s"},    {inf, "~30s"},
        {-inf, "~30s"},      {std::nanf(""), "~30s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The free function and both platforms' own versions must agree on each case.
        EXPECT_EQ(TimeRank(c.seconds), c.rank);
        EXPECT_EQ(FirebaseAnalytics::GetTimeRank(c.seconds), c.rank);
        EXPECT_EQ(ServiceAnalytics::GetTimeRank(c.seconds), c.rank);
    }
}

TEST_F(AnalyticsTest, EachReportSendsItsEventWithParametersInOrderAndItsLogLines) {
    const struct {
        const char* what;
        std::function<void(IAnalytics&)> report;
        json event;  // name and parameters as written to the file
        // The complete list of lines the report logs under its tag, in order; a level's completion
        // logs two.
        std::vector<std::string> log;
    } cases[] = {
        {"level start", [](IAnalytics& a) { a.LogLevelStart("1_3"); },
         {{"name", "level_start"}, {"parameters", {{"level_name", "1_3"}}}},
         {"[FirebaseAnalytics] Level start, Name: 1_3"}},
        {"level quit", [](IAnalytics& a) { a.LogLevelQuit("2_1"); },
         {{"name", "level_quit"}, {"parameters", {{"level_name", "2_1"}}}},
         {"[FirebaseAnalytics] Level quit, Name: 2_1"}},
        {"first pass", [](IAnalytics& a) { a.LogLevelComplete("1_3", 29.9f, false); },
         {{"name", "level_complete"},
          {"parameters", {{"level_name", "1_3"}, {"time_elapsed", 29.9}, {"time_rank", "~30s"}}}},
         {"[FirebaseAnalytics] Level complete, Name: 1_3,Pass state: False",
          "[FirebaseAnalytics] Level time, Name: 1_3, Rank: ~30s, Time: 29.9"}},
        {"repeated pass", [](IAnalytics& a) { a.LogLevelComplete("1_3", 250.f, true); },
         {{"name", "level_complete_extra"}, {"parameters", {{"level_name", "1_3"}}}},
         {"[FirebaseAnalytics] Level extra, Name: 1_3,Pass state: True",
          "[FirebaseAnalytics] Level time, Name: 1_3, Rank: 10m~15m, Time: 250"}},
        {"scene stay", [](IAnalytics& a) { a.LogSceneStay("ChooseLevel", 61.25f); },
         {{"name", "scene_stay"},
          {"parameters", {{"level_name", "ChooseLevel"}, {"time_elapsed", 61.25}, {"time_rank", "1m~1m30s"}}}},
         {"[FirebaseAnalytics] Scene stay, Name: ChooseLevel, Rank: 1m~1m30s, Time: 61.25"}},
        {"button", [](IAnalytics& a) { a.LogButtonClick("Discord"); },
         {{"name", "button_click"}, {"parameters", {{"button_name", "Discord"}}}},
         {"[FirebaseAnalytics] Button click, Button name: Discord"}},
        {"chapter", [](IAnalytics& a) { a.LogChapterButtonClick("3"); },
         {{"name", "chapter_button_click"}, {"parameters", {{"chapter", "3"}}}},
         {"[FirebaseAnalytics] Chapter click, Chapter: 3"}},
        {"language", [](IAnalytics& a) { a.LogLanguageChange("English"); },
         {{"name", "language_change"}, {"parameters", {{"language_name", "English"}}}},
         {"[FirebaseAnalytics] Language change, Language name: English"}},
    };
    // Switched on once for the whole table, as the client is shared by the cases.
    client.SetCollectionEnabled(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the case without a file, so that the flush below leaves exactly one line to
        // check.
        fs::remove(file);
        // Made before the platform, so a line logged by its constructor would also show up and
        // fail the comparison.
        LogLines log;
        FirebaseAnalytics firebase(client);
        c.report(firebase);
        // A single event may otherwise wait in memory until the batch is full or the timer runs
        // out.
        ASSERT_TRUE(client.Flush());
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["name"], c.event["name"]);
        EXPECT_EQ(lines[0]["time"], clock);
        // Parameters keep the order they were built in.
        std::vector<std::string> names, expectedNames;
        for (auto& [k, v] : lines[0]["parameters"].items()) names.push_back(k);
        for (auto& [k, v] : c.event["parameters"].items()) expectedNames.push_back(k);
        // The table holds 29.9 as a double while the report is given 29.9f, which widens to about
        // 29.8999996. The two are equal only if the file carries the short decimal text of the
        // float.
        EXPECT_EQ(lines[0]["parameters"], c.event["parameters"]);
        // True for a first pass and a scene stay. A repeated pass sends the level name alone,
        // though its log lines still give the rank and the time.
        if (c.event["parameters"].contains("time_elapsed")) {
            EXPECT_EQ(expectedNames.size(), 3u);
            EXPECT_EQ(names, (std::vector<std::string>{"level_name", "time_elapsed", "time_rank"}));
            EXPECT_TRUE(lines[0]["parameters"]["time_elapsed"].is_number_float());
        }
        EXPECT_EQ(log.StartingWith("[FirebaseAnalytics]"), c.log);
    }
}

// Switching collection off refuses new events but does not throw away those already accepted.
TEST_F(AnalyticsTest, NothingIsWrittenWhileCollectionIsOff) {
    FirebaseAnalytics firebase(client);
    firebase.LogLevelStart("1_1");
    firebase.LogLevelComplete("1_1", 12.f, false);
    // Having nothing to write counts as success.
    EXPECT_TRUE(client.Flush());
    // A long step, so that a timed write would have had its chance as well.
    client.Update(60.f);
    EXPECT_FALSE(fs::exists(file));
    // Two reports with one event each. They are counted as dropped and not held back: switching
    // collection on below does not bring them into the file.
    EXPECT_EQ(client.DroppedCount(), 2u);

    // On, then off again: what was collected while on is written, nothing after.
    client.SetCollectionEnabled(true);
    firebase.LogLevelStart("1_2");
    // The event for 1_2 was accepted before this and must still reach the file, while 1_3 comes
    // too late.
    client.SetCollectionEnabled(false);
    firebase.LogLevelStart("1_3");
    client.Flush();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"]["level_name"], "1_2");
}

TEST_F(AnalyticsTest, EventsAreWrittenInBatchesByCountOrTimerInOrder) {
    client.SetCollectionEnabled(true);
    // Write at three pending events, or after five seconds, whichever comes first.
    client.SetBatch(3, 5.f);
    client.LogEvent("a");
    client.LogEvent("b");
    EXPECT_FALSE(fs::exists(file));
    client.LogEvent("c");  // the third fills the batch
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_EQ(client.PendingCount(), 0u);

    client.LogEvent("d");
    // Just short of the five seconds; the next step of 0.2 brings the sum to 5.1 and the lone
    // event is written.
    client.Update(4.9f);
    EXPECT_EQ(Lines().size(), 3u);
    client.Update(0.2f);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Joins the names from both writes, which shows that the second one was appended after the
    // first and that the order held.
    std::string order;
    for (const auto& l : lines) order += l["name"].get<std::string>();
    EXPECT_EQ(order, "abcd");
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenKeepsTheEventsAndSaysSoOnce) {
    client.SetCollectionEnabled(true);
    // The folder "missing" is not created by the test, so the file can't be opened there.
    client.SetFilePath((dir / "missing" / "analytics.jsonl").string());
    // Starts the count of the failure message below from zero.
    engine::EngineLog::ClearHistory();
    client.LogEvent("kept", {{"level_name", std::string("1_1")}});
    EXPECT_FALSE(client.Flush());
    // The second failure must return false again without logging a second message.
    EXPECT_FALSE(client.Flush());
    EXPECT_EQ(engine::EngineLog::CountContaining("[AnalyticsClient] Could not write events"), 1);
    // One event, neither lost by the failed writes nor doubled by the retry.
    EXPECT_EQ(client.PendingCount(), 1u);

    // Changing the path keeps the pending events, so the next flush delivers the one that failed.
    client.SetFilePath(file.string());
    EXPECT_TRUE(client.Flush());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST_F(AnalyticsTest, BrokenTextInANameDoesNotStopTheBatch) {
    client.SetCollectionEnabled(true);
    // The byte 0xff can't occur in valid UTF-8, and the JSON library throws on such text by
    // default when writing it out. The event after it shares the batch and must not be lost with
    // it.
    client.LogEvent("button_click", {{"button_name", std::string("bad\xff")}});
    client.LogEvent("after");
    EXPECT_TRUE(client.Flush());
    // Both lines were also parsed on the way here, so the broken name was written as valid JSON.
    EXPECT_EQ(Lines().size(), 2u);
}

// Records the reports it receives, in one list shared by both platforms.
class RecordingPlatform : public IAnalyticsPlatform {
public:
    // Keeps a reference to the caller's list, which must outlive any call made on this platform.
    RecordingPlatform(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
    void Initialize() override { Add("Initialize"); }
    void LogLevelStart(const std::string& s) override { Add("LevelStart " + s); }
    void LogLevelQuit(const std::string& s) override { Add("LevelQuit " + s); }
    void LogSceneStay(const std::string& s, float t) override { Add("SceneStay " + s + " " + SecondsText(t)); }
    // The flag is written out as a word, so an expected line shows whether it was passed on
    // unchanged.
    void LogLevelComplete(const std::string& s, float t, bool loged) override {
        Add("LevelComplete " + s + " " + SecondsText(t) + (loged ? " true" : " false"));
    }
    void LogButtonClick(const std::string& s) override { Add("ButtonClick " + s); }
    void LogChapterButtonClick(const std::string& s) override { Add("ChapterButtonClick " + s); }
    void LogLanguageChange(const std::string& s) override { Add("LanguageChange " + s); }

private:
    // The platform's name goes in front, so one shared list shows both who was called and in which
    // order.
    void Add(const std::string& call) { calls_.push_back(name_ + ": " + call); }
    std::string name_;
    std::vector<std::string>& calls_;
};

TEST_F(AnalyticsTest, TheFacadeForwardsEveryReportToFirebaseThenTheSecondPlatform) {
    auto* object = engine::World::Instance().CreateObject("AnalyticsController");
    auto* facade = object->AddComponent<Controller::AnalyticsController>();
    ASSERT_EQ(Controller::AnalyticsController::Instance(), facade);
    std::vector<std::string> calls;
    // Replaces the platforms that the facade holds after being added, so the reports end up in the
    // list and not in the client.
    facade->firebaseAnalytics = std::make_unique<RecordingPlatform>("firebase", calls);
    facade->serviceAnalytics = std::make_unique<RecordingPlatform>("service", calls);

    facade->LogLevelStart("1_1");
    facade->LogLevelComplete("1_1", 42.5f, true);
    facade->LogSceneStay("Menu", 3.f);
    facade->LogChapterButtonClick("2");
    // The entries alternate between the two names: a report reaches both platforms before the next
    // one starts.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "firebase: LevelStart 1_1", "service: LevelStart 1_1",
                         "firebase: LevelComplete 1_1 42.5 true", "service: LevelComplete 1_1 42.5 true",
                         "firebase: SceneStay Menu 3", "service: SceneStay Menu 3",
                         "firebase: ChapterButtonClick 2", "service: ChapterButtonClick 2"}));

    // Without a Firebase platform the second one still hears everything.
    calls.clear();
    // Leaves a null pointer in the facade, which must skip it and go on to the second platform.
    facade->firebaseAnalytics.reset();
    facade->LogButtonClick("Twitter");
    facade->LogLevelQuit("1_2");
    facade->LogLanguageChange("English");
    EXPECT_EQ(calls, (std::vector<std::string>{"service: ButtonClick Twitter", "service: LevelQuit 1_2",
                                               "service: LanguageChange English"}));

    // Destroys the facade, and the platforms it owns, while the list they refer to still exists;
    // the instance pointer must be cleared with it.
    engine::World::Instance().DestroyImmediate(object);
    EXPECT_EQ(Controller::AnalyticsController::Instance(), nullptr);
}

TEST_F(AnalyticsTest, TheFacadeStartsTheServicesAndCollectionOnceTheyAreUp) {
    // Must exist before the component is added, because the initializing line is logged during
    // AddComponent.
    LogLines log;
    auto* object = engine::World::Instance().CreateObject("AnalyticsController");
    auto* facade = object->AddComponent<Controller::AnalyticsController>();
    EXPECT_EQ(log.StartingWith("[AnalyticsManager]"), std::vector<std::string>{"[AnalyticsManager] Initializing..."});
    // The field has the interface's type; the start task and the initialized flag are reached
    // through the concrete class.
    auto* firebase = dynamic_cast<FirebaseAnalytics*>(facade->firebaseAnalytics.get());
    ASSERT_NE(firebase, nullptr);
    EXPECT_TRUE(firebase->StartTask().IsCompleted());  // the desktop services are there at once
    EXPECT_TRUE(firebase->isInitialized());
    EXPECT_TRUE(Firebase::FirebaseManager::IsInitialized());
    // This test does not switch collection on itself, so it must have come from the start of the
    // services.
    EXPECT_TRUE(client.CollectionEnabled());
    // Collection is enabled before the platform calls itself initialized.
    EXPECT_EQ(log.StartingWith("[FirebaseAnalytics]"),
              (std::vector<std::string>{"[FirebaseAnalytics] Enabling data collection.",
                                        "[FirebaseAnalytics] Initialized."}));

    // Goes the whole way from the facade through the real platform and the client into the file.
    facade->LogLevelStart("0_1");
    client.Flush();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["parameters"]["level_name"], "0_1");
}

}  // namespace
