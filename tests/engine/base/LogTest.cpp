/*
 * Checks that log sinks get entries as they are written, while the history keeps entries whether
 * or not a sink is listening.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(EngineLog, SinksReceiveEntriesAndMaySafelyRemoveThemselves) {
    std::vector<std::string> seen;
    LogSinkId id = 0;
    // The sink captures id by reference, because the value is assigned only after the lambda is
    // built. It removes itself during the first entry, so the second reaches the history alone.
    id = EngineLog::AddSink([&](const LogEntry& e) {
        seen.push_back(std::string(LogLevelName(e.level)) + ":" + e.message);
        EngineLog::RemoveSink(id);
    });
    EngineLog::Write(LogLevel::Warning, "[Unit] first");
    EngineLog::Write(LogLevel::Error, "[Unit] second");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "warning:[Unit] first");
    EXPECT_TRUE(EngineLog::Contains("[Unit] second"));
    EXPECT_EQ(EngineLog::CountContaining("[Unit]"), 2);
}
