/*
 * Checks the text the log console composes for sharing, the storage of its settings in
 * Preferences, and the limit on the entries it keeps. Composing works on a fixed sample, while the
 * other tests use process-wide instances and so reset or clear them first.
 */
#include <gtest/gtest.h>

#include "engine/console/LogConsole.h"
#include "engine/storage/Preferences.h"

using namespace engine;

namespace {

// One entry for each thing the settings can leave out: a debug line, a plain warning, and an error
// with a two-line stack.
std::deque<LogEntry> Sample() {
    return {
        {1.5, LogLevel::Debug, "game", "[Save] wrote", ""},
        {2.0, LogLevel::Warning, "game", "[Audio] Unknown id", ""},
        {3.25, LogLevel::Error, "game", "[Scene] broken", "at Load\nat Boot"},
    };
}

TEST(ShareLog, ComposesOneLineAnEntryByTheSettings) {
    ShareLogSettings all;
    // The time is padded to nine characters with three decimals, so 1.5 becomes four spaces and
    // "1.500". The stack follows its entry on lines of its own.
    EXPECT_EQ(LogConsole::ComposeShareText(Sample(), all),
              "[    1.500] debug [Save] wrote\n[    2.000] warning [Audio] Unknown id\n"
              "[    3.250] error [Scene] broken\nat Load\nat Boot\n");
    ShareLogSettings terse;
    terse.includeDebug = false;
    terse.includeTime = false;
    terse.includeStack = false;
    EXPECT_EQ(LogConsole::ComposeShareText(Sample(), terse), "warning [Audio] Unknown id\nerror [Scene] broken\n");
    ShareLogSettings filtered;
    filtered.filterText = "[Audio]";
    filtered.includeTime = false;
    EXPECT_EQ(LogConsole::ComposeShareText(Sample(), filtered), "warning [Audio] Unknown id\n");
}

TEST(ShareLog, SettingsAreRememberedInPreferences) {
    Preferences::Instance().Reset();
    ShareLogSettings s;
    s.includeDebug = false;
    s.filterText = "Save";
    s.Save();
    // A new object starts from the defaults, so the false value and the filter can have come only
    // from the store.
    ShareLogSettings loaded;
    loaded.Load();
    EXPECT_FALSE(loaded.includeDebug);
    EXPECT_TRUE(loaded.includeError);
    EXPECT_EQ(loaded.filterText, "Save");
    Preferences::Instance().Reset();
}

TEST(LogConsoleTest, KeepsAttachedEntriesBounded) {
    auto& console = LogConsole::Instance();
    console.Attach();
    console.Clear();
    // Ten entries more than the limit are written after Clear, so the size matches only if the
    // console drops the surplus.
    for (size_t i = 0; i < LogConsole::kMaxEntries + 10; ++i) EngineLog::Write(LogLevel::Debug, "[Test] line");
    EXPECT_EQ(console.entries().size(), LogConsole::kMaxEntries);
    console.Toggle();
    EXPECT_TRUE(console.visible());
    console.Hide();
    EXPECT_FALSE(console.visible());
}

}  // namespace
