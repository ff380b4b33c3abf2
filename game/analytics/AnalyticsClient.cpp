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

AnalyticsClient::AnalyticsClient() = default;

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    if (!enabled_) {
        ++dropped_;
        return;
    }
    pending_.push_back({std::move(name), std::move(parameters), clock_ ? clock_() : SystemSeconds()});
    if (pending_.size() > kMaxPending) pending_.pop_front();
    if (pending_.size() >= batchEvents_) WriteBatch();
}

void AnalyticsClient::SetCollectionEnabled(bool on) {
    if (enabled_ && !on) WriteBatch();
    enabled_ = on;
}

bool AnalyticsClient::CollectionEnabled() const { return enabled_; }

void AnalyticsClient::Update(float dt) {
    sinceFlush_ += dt;
    if (sinceFlush_ >= batchSeconds_) WriteBatch();
}

bool AnalyticsClient::Flush() { return WriteBatch(); }

bool AnalyticsClient::WriteBatch() {
    sinceFlush_ = 0;
    if (pending_.empty()) return true;
    const std::string path = path_.empty() ? engine::DataPath(kFileName) : path_;
    std::string text;
    for (const auto& event : pending_) text += ToLine(event) + '\n';
    if (!engine::AppendFile::AppendOnce(path, text, kFileLimit)) {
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
    batchEvents_ = events == 0 ? 1 : events;
    batchSeconds_ = seconds;
}

void AnalyticsClient::SetClock(std::function<double()> clock) {
    clock_ = std::move(clock);
}

size_t AnalyticsClient::PendingCount() const { return pending_.size(); }

size_t AnalyticsClient::DroppedCount() const { return dropped_; }

void AnalyticsClient::Reset() {
    pending_.clear();
    enabled_ = false;
    path_.clear();
    batchEvents_ = kDefaultBatchEvents;
    batchSeconds_ = kDefaultBatchSeconds;
    sinceFlush_ = 0;
    clock_ = nullptr;
    dropped_ = 0;
    warned_ = false;
}

}  // namespace Amberlane::Analytics
