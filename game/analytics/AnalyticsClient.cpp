/*
 * Turns events into JSON lines, queues them in memory and appends the queue to a file once enough
 * have gathered or enough time has passed. LogEvent, Update, Flush and switching collection off
 * all lead to WriteBatch, which restarts the timer on each try and empties the queue only after a
 * successful write.
 */
#include "game/analytics/AnalyticsClient.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/AppendFile.h"
#include "engine/base/Log.h"
#include "engine/storage/DataDir.h"

namespace Amberlane::Analytics {
namespace {

double SystemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The ordered JSON type keeps insertion order, so the keys come out as written here. A parameter
// name given twice keeps its last value.
std::string ToLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters)
        std::visit([&](const auto& v) { parameters[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    line["time"] = event.time;
    // A name from a scene may hold broken UTF-8; it must not stop the batch.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

AnalyticsClient& AnalyticsClient::Instance() {
    static AnalyticsClient client;
    return client;
}

// Room for a full batch of ordinary events, so a timed write doesn't grow the buffer.
AnalyticsClient::AnalyticsClient() { batch_.reserve(kDefaultBatchEvents * 256); }

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    if (!enabled_) {
        ++dropped_;
        return;
    }
    // The clock is read here and not at the write, so a delayed batch still carries the time of
    // each event.
    pending_.push_back(ToLine({std::move(name), std::move(parameters), clock_ ? clock_() : SystemSeconds()}) + '\n');
    // One line comes in and at most one goes out, so the queue stays within the cap: the 1001st
    // line pushes out the first.
    if (pending_.size() > kMaxPending) pending_.pop_front();
    if (path_.empty()) dataPath_ = engine::DataPath(kFileName);
    // With the default of 20, the 20th event writes the batch. After a failed write the queue is
    // still that long, so the next event tries again at once.
    if (pending_.size() >= batchEvents_) WriteBatch();
}

void AnalyticsClient::SetCollectionEnabled(bool on) {
    // Only a change from on to off writes; switching off twice does nothing more.
    if (enabled_ && !on) WriteBatch();
    enabled_ = on;
}

bool AnalyticsClient::CollectionEnabled() const { return enabled_; }

void AnalyticsClient::Update(float dt) {
    sinceFlush_ += dt;
    // Time past the limit is not carried over: at a 10 s limit, 9.9 s plus a 0.3 s frame writes
    // and counts again from 0.
    if (sinceFlush_ >= batchSeconds_) WriteBatch();
}

bool AnalyticsClient::Flush() {
    if (path_.empty() && !pending_.empty()) dataPath_ = engine::DataPath(kFileName);
    return WriteBatch();
}

bool AnalyticsClient::WriteBatch() {
    // Restarted before the attempt, so after a failure the timer waits a full interval instead of
    // retrying every frame.
    sinceFlush_ = 0;
    if (pending_.empty()) return true;
    // The path was looked up when the events came, so the timer's write is text copied to a
    // file, with buffers kept from the last batch.
    const std::string& path = path_.empty() ? dataPath_ : path_;
    batch_.clear();
    for (const auto& line : pending_) batch_ += line;
    const bool written = file_.Open(path) && file_.Append(batch_);
    file_.Close();
    if (!written) {
        // One warning per run of failures; the next success arms it again.
        if (!warned_) engine::LogWarning("[AnalyticsClient] Could not write events to " + path + "; kept for later");
        warned_ = true;
        return false;
    }
    warned_ = false;
    pending_.clear();
    return true;
}

void AnalyticsClient::SetFilePath(std::string path) {
    path_ = std::move(path);
}

std::string AnalyticsClient::FilePath() const {
    return path_.empty() ? engine::DataPath(kFileName) : path_;
}

void AnalyticsClient::SetBatch(size_t events, float seconds) {
    // A count of 0 becomes 1, which writes at every event.
    batchEvents_ = events == 0 ? 1 : events;
    batchSeconds_ = seconds;
}

void AnalyticsClient::SetClock(std::function<double()> clock) {
    clock_ = std::move(clock);
}

size_t AnalyticsClient::PendingCount() const { return pending_.size(); }

size_t AnalyticsClient::DroppedCount() const { return dropped_; }

// Pending lines are discarded, not written; a caller that wants them must call Flush first.
void AnalyticsClient::Reset() {
    pending_.clear();
    enabled_ = false;
    path_.clear();
    dataPath_.clear();
    batchEvents_ = kDefaultBatchEvents;
    batchSeconds_ = kDefaultBatchSeconds;
    sinceFlush_ = 0;
    clock_ = nullptr;
    dropped_ = 0;
    warned_ = false;
}

}  // namespace Amberlane::Analytics
