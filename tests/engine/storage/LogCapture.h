/*
 * Registers a sink with the engine log on construction, stores a copy of each entry it receives
 * and removes the sink on destruction.
 */
#pragma once
// Collects log lines for one test.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace storage_test {

class LogCapture {
public:
    LogCapture() {
        id_ = engine::EngineLog::AddSink([this](const engine::LogEntry& e) { entries_.push_back(e); });
    }
    ~LogCapture() { engine::EngineLog::RemoveSink(id_); }
    // The registered sink captures this, so a copy would not receive entries and would remove the
    // same id again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogLevel level, const std::string& text = {}) const {
        int n = 0;
        for (const auto& e : entries_)
            if (e.level == level && e.message.find(text) != std::string::npos) ++n;
        return n;
    }

private:
    engine::LogSinkId id_ = 0;
    std::vector<engine::LogEntry> entries_;
};

}  // namespace storage_test
