#pragma once
// The analytics service client: events go as JSON lines ({"name", "parameters", "time"}) to a
// file in the data directory, a batch at a time. Nothing is collected while collection is off;
// the start-up of the service switches it on. Main thread only. An event becomes its line
// when it is logged, so the timed write in a frame only copies text to the file.
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/AppendFile.h"

namespace Amberlane::Analytics {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    double time = 0;  // seconds since 1970, from the client's clock
};

class AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kDefaultBatchEvents = 20;
    static constexpr float kDefaultBatchSeconds = 10.f;
    // Events kept while the file can't be written; the oldest go first past this.
    static constexpr size_t kMaxPending = 1000;
    // Past this size the events file becomes NAME.1 and a new one starts.
    static constexpr size_t kFileLimit = 4 * 1024 * 1024;

    // Ticked by the app once a frame and flushed when it stops its services.
    static AnalyticsClient& Instance();
    AnalyticsClient();
    ~AnalyticsClient();  // writes nothing: flushing belongs to the app's stop, not to exit-time teardown
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Queued for the next batch, or dropped while collection is off.
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
    // Switching it off writes what was collected while it was on.
    void SetCollectionEnabled(bool on);
    bool CollectionEnabled() const;

    // Writes a batch once the timer runs out; dt in seconds.
    void Update(float dt);
    // Writes every pending event now. False (events kept) when the file can't be written.
    bool Flush();

    // Empty: DataPath(kFileName), looked up at each event and each Flush, so a new data
    // directory is followed.
    void SetFilePath(std::string path);
    std::string FilePath() const;
    void SetBatch(size_t events, float seconds);
    void SetClock(std::function<double()> clock);  // null: the system clock
    size_t PendingCount() const;
    size_t DroppedCount() const;  // events given while collection was off

    // Collection off, nothing pending, default settings (tests, a restart of the services).
    void Reset();

private:
    bool WriteBatch();

    std::deque<std::string> pending_;  // lines, each ending in a newline
    bool enabled_ = false;
    std::string path_;
    std::string dataPath_;  // DataPath(kFileName) as of the last event or flush
    std::string batch_;     // the lines of one write; its buffer is kept for the next
    engine::AppendFile file_{kFileLimit};
    size_t batchEvents_ = kDefaultBatchEvents;
    float batchSeconds_ = kDefaultBatchSeconds;
    float sinceFlush_ = 0;
    std::function<double()> clock_;
    size_t dropped_ = 0;
    bool warned_ = false;
};

}  // namespace Amberlane::Analytics
