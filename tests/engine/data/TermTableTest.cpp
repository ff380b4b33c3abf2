/*
 * Checks TermTable, which reads translations from a CSV file with one column per language. The
 * tests cover how codes and names are matched, which language is picked at the start, who is told
 * of a change, and what a failed or repeated load leaves in place. A language set by a caller is
 * remembered in Preferences under kPreferenceKey, so the fixture resets that shared store around
 * each test. Load errors are read from LastError and from the EngineLog history.
 */
#include "engine/data/TermTable.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

using namespace engine;

namespace {

class TermTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::Instance().Reset();
        EngineLog::ClearHistory();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on an
        // empty table.
        ASSERT_TRUE(table.Load(FixturesDir() + "/l10n/terms.csv")) << table.LastError();
    }
    void TearDown() override { Preferences::Instance().Reset(); }

    // Gives an empty string when nothing has been stored.
    std::string Remembered() const { return Preferences::Instance().GetString(TermTable::kPreferenceKey); }

    TermTable table;
};

TEST_F(TermTableTest, LanguagesComeInColumnOrderWithNamesAndEnabledFlags) {
    std::vector<std::string> seen;
    for (const auto& l : table.Languages())
        seen.push_back(l.code + "=" + l.name + (l.enabled ? "" : " (off)"));
    EXPECT_EQ(seen, (std::vector<std::string>{"en=English", "zh-TW=繁體中文", "zh-CN=简体中文", "ja=日本語",
                                              "pt-BR=Português (Brasil)", "fr=Français (off)"}));
    // Freshly loaded: the first enabled language, not written to the preferences.
    EXPECT_EQ(table.CurrentLanguageCode(), "en");
    EXPECT_EQ(table.CurrentLanguageName(), "English");
    EXPECT_FALSE(Preferences::Instance().HasKey(TermTable::kPreferenceKey));
}

struct Match {
    const char* query;
    const char* name;  // CodeToName: "" when the table lacks it
    // Separate from the name because a language can be in the table and switched off, as French is
    // here.
    bool enabled;      // IsEnabled
};

TEST_F(TermTableTest, CodesMatchExactlyFirstThenIgnoringTheRegion) {
    // "zh_cn" shows that case and the kind of separator don't matter. "zh" and "zh-HK" have no
    // column of their own, so they take the first Chinese one, zh-TW.
    const Match cases[] = {
        {"zh-TW", "繁體中文", true},   {"zh-CN", "简体中文", true}, {"zh_cn", "简体中文", true},
        {"zh", "繁體中文", true},      {"zh-HK", "繁體中文", true}, {"en-US", "English", true},
        {"EN", "English", true},       {"pt", "Português (Brasil)", true},
        {"pt-PT", "Português (Brasil)", true}, {"fr-CA", "Français", false}, {"fr", "Français", false},
        {"de", "", false},             {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(table.CodeToName(c.query), c.name);
        // Made into a std::string because comparing two char pointers would compare addresses.
        EXPECT_EQ(table.HasLanguage(c.query), std::string(c.name) != "");
        EXPECT_EQ(table.IsEnabled(c.query), c.enabled);
    }
    EXPECT_EQ(table.NameToCode("日本語"), "ja");
    EXPECT_EQ(table.NameToCode("english"), "en");
    EXPECT_EQ(table.NameToCode("Klingon"), "");
    EXPECT_TRUE(table.HasLanguage("Français"));
    EXPECT_FALSE(table.IsEnabled("Français"));

    // With several regions of one language: an exact code, then the plain language, then
    // the first column of that language.
    ASSERT_TRUE(table.LoadText("Key,en-GB,en,zh-TW,zh\n", "regions.csv"));
    // There is no en-US column, so plain "en" is chosen although en-GB stands before it. Going
    // through the name and back shows which column was matched.
    EXPECT_EQ(table.NameToCode(table.CodeToName("en-US")), "en");
    EXPECT_EQ(table.NameToCode(table.CodeToName("en-GB")), "en-GB");
    EXPECT_EQ(table.NameToCode(table.CodeToName("zh")), "zh");
    EXPECT_EQ(table.NameToCode(table.CodeToName("zh-TW")), "zh-TW");
}

struct StartCase {
    const char* what;
    const char* remembered;  // "" = nothing stored
    std::vector<std::string> device;
    const char* expected;
};

TEST_F(TermTableTest, StartLanguageIsRememberedThenDeviceThenFirstEnabled) {
    // In the third case "ko" has no column, and neither has "de-DE"; "pt-PT" then matches pt-BR by
    // its language, and "ja" is not reached because the device's order counts.
    const StartCase cases[] = {
        {"remembered beats device", "ja", {"zh-TW"}, "ja"},
        {"remembered but disabled: device", "fr", {"zh-HK"}, "zh-TW"},
        {"remembered but gone: first device language the table has", "ko", {"de-DE", "pt-PT", "ja"}, "pt-BR"},
        {"device region ignored", "", {"en-GB"}, "en"},
        {"device language disabled: first enabled", "", {"fr-FR"}, "en"},
        {"no device languages: first enabled", "", {}, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::Instance().Reset();
        table.SetLanguageCode("zh-CN");  // somewhere else first, so the pick is visible
        // Setting the language just above also remembered it, so the store is emptied again before
        // the case puts in its own value.
        Preferences::Instance().Reset();
        if (*c.remembered) Preferences::Instance().SetString(TermTable::kPreferenceKey, c.remembered);
        EXPECT_EQ(table.ChooseStartLanguage(c.device), c.expected);
        EXPECT_EQ(table.CurrentLanguageCode(), c.expected);
        // Holds even when the remembered language can't be used: "ko" stays stored while pt-BR is
        // shown.
        EXPECT_EQ(Remembered(), c.remembered);  // the pick is not the player's choice
    }
}

TEST_F(TermTableTest, SettingALanguageRemembersItAndTellsListenersOnce) {
    std::vector<std::string> heard;
    const auto id = table.AddLanguageChangedListener([&](const std::string& code) { heard.push_back(code); });

    EXPECT_TRUE(table.SetLanguage("日本語"));
    EXPECT_EQ(Remembered(), "ja");
    EXPECT_TRUE(table.SetLanguageCode("zh"));
    EXPECT_EQ(table.CurrentLanguageCode(), "zh-TW");
    // The code of the matched column is stored, not the "zh" that was asked for.
    EXPECT_EQ(Remembered(), "zh-TW");
    EXPECT_TRUE(table.SetLanguageCode("zh-TW"));  // same language: accepted, nothing to tell
    EXPECT_EQ(heard, (std::vector<std::string>{"ja", "zh-TW"}));

    // Unknown, disabled and empty languages change nothing and raise nothing.
    for (const char* bad : {"", "fr", "Français", "de", "Klingon"}) {
        SCOPED_TRACE(bad);
        // Each entry goes through both setters, the one that takes names and the one that takes
        // codes.
        EXPECT_FALSE(table.SetLanguage(bad));
        EXPECT_FALSE(table.SetLanguageCode(bad));
    }
    EXPECT_EQ(table.CurrentLanguageCode(), "zh-TW");
    EXPECT_EQ(Remembered(), "zh-TW");
    EXPECT_EQ(heard.size(), 2u);

    table.RemoveLanguageChangedListener(id);
    // The language does change here, so a listener that was still attached would bring the count
    // to 3.
    table.SetLanguageCode("en");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(TermTableTest, AListenerMayRemoveAnotherWhileBeingCalled) {
    std::vector<std::string> calls;
    // Captured by reference and filled in once the second listener is added, so the first one sees
    // the real id when it is called.
    TermTable::ListenerId second = 0;
    table.AddLanguageChangedListener([&](const std::string&) {
        calls.push_back("first");
        table.RemoveLanguageChangedListener(second);
        table.AddLanguageChangedListener([&](const std::string&) { calls.push_back("late"); });
    });
    second = table.AddLanguageChangedListener([&](const std::string&) { calls.push_back("second"); });
    table.SetLanguageCode("ja");
    // "second" was removed before its turn, and "late", added during the call, has to wait for the
    // next change.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(TermTableTest, TranslatesInTheCurrentLanguageAndWarnsOncePerMissingKey) {
    EXPECT_EQ(table.Translate("Menu/Start"), "Start");
    EXPECT_EQ(table.Translate("Level/Narrative_1"), "One line,\nthen \"another\"");
    table.SetLanguageCode("ja");
    EXPECT_EQ(table.Translate("Level/Title_1"), "おたまじゃくし");
    table.SetLanguage("Português (Brasil)");
    EXPECT_EQ(table.Translate("Menu/Start"), "Começar");

    // Asked three times but logged once; the other missing key just below gets a line of its own.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table.Translate("Level/Title_99"), "");
    EXPECT_EQ(table.Translate("Level/Title_98"), "");
    EXPECT_EQ(EngineLog::CountContaining("Missing term: Level/Title_99"), 1);
    EXPECT_EQ(EngineLog::CountContaining("Missing term: Level/Title_98"), 1);

    EXPECT_EQ(table.Translate(""), "");
    EXPECT_EQ(table.Translate(TermTable::kNameRowKey), "");  // header rows are not terms
    // Four different keys came back empty but three lines are logged: one for each missing title
    // and one for the last two keys together.
    EXPECT_EQ(EngineLog::CountContaining("[TermTable] Missing term"), 3);
}

struct BadTerms {
    const char* what;
    std::string text;
    std::string error;
};

TEST_F(TermTableTest, BadFilesAreOneErrorLineAndKeepTheTableThatWasLoaded) {
    // Japanese is set so that the check at the end of each case can show that both the old terms
    // and the chosen language survived the failed load.
    table.SetLanguageCode("ja");
    const BadTerms cases[] = {
        {"first column", "Id,en\nA,a\n", "bad.csv:1: first column must be \"Key\", found \"Id\""},
        {"no languages", "Key\nA\n", "bad.csv:1: no language columns"},
        {"same code twice", "Key,en,EN\nA,a,b\n", "bad.csv:1: language \"EN\" appears twice"},
        {"empty code", "Key,en,\nA,a,b\n", "bad.csv:1: column 3 has no language code"},
        {"bad enabled flag", "Key,en,ja\nA,a,b\n_Enabled,1,yes\n",
         "bad.csv:3: _Enabled for \"ja\" is \"yes\", expected 1 or 0"},
        {"malformed row", "Key,en\n\"A\n\",a\nB\n", "bad.csv:4: row has 1 fields, header has 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the name "bad.csv", so the count of one needs a fresh history each time.
        EngineLog::ClearHistory();
        EXPECT_FALSE(table.LoadText(c.text, "bad.csv"));
        EXPECT_EQ(table.LastError(), c.error);
        EXPECT_EQ(EngineLog::CountContaining("bad.csv"), 1);
        EXPECT_TRUE(EngineLog::Contains("[TermTable] " + c.error));
        EXPECT_EQ(table.Translate("Level/Title_1"), "おたまじゃくし");
    }
}

TEST_F(TermTableTest, ReloadKeepsTheCurrentLanguageOnlyWhileTheTableHasIt) {
    table.SetLanguageCode("ja");
    EngineLog::ClearHistory();
    ASSERT_TRUE(table.LoadText("Key,en,ja\nA,a,あ\nA,x,y\n", "small.csv"));
    EXPECT_EQ(table.CurrentLanguageCode(), "ja");
    EXPECT_EQ(table.Translate("A"), "あ");  // the first of a repeated key wins, with a warning
    EXPECT_EQ(EngineLog::CountContaining("small.csv:3: key \"A\" appears again"), 1);

    std::string heard;
    table.AddLanguageChangedListener([&](const std::string& code) { heard = code; });
    // Japanese is still a column but its flag is 0, so the table moves to the first enabled
    // language and tells the listener, although nobody called a setter.
    ASSERT_TRUE(table.LoadText("Key,ja,en\n_Enabled,0,1\nA,あ,a\n", "small.csv"));
    EXPECT_EQ(table.CurrentLanguageCode(), "en");
    EXPECT_EQ(heard, "en");
    EXPECT_EQ(table.Translate("A"), "a");
}

// The system's own answer, through the locale variables SDL reads on this platform.
TEST(TermTableAssets, DeviceLanguageComesFromTheSystem) {
    // A remembered language would win over the device's, so nothing may be stored here.
    Preferences::Instance().Reset();
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* var : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        const char* v = std::getenv(var);
        // The value is copied because changing the environment may invalidate the pointer from
        // getenv. The optional keeps a variable that was unset apart from one that was empty.
        saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
        // Removes the variables that could outrank LANG, as LC_ALL does, so the value set below
        // decides.
        unsetenv(var);
    }
    setenv("LANG", "ja_JP.UTF-8", 1);
    TermTable table;
    ASSERT_TRUE(table.Load(FixturesDir() + "/l10n/terms.csv"));
    // Called without a list, it asks the system; "ja_JP.UTF-8" comes down to the ja column.
    EXPECT_EQ(table.ChooseStartLanguage(), "ja");
    // The environment belongs to the whole process, so it is put back for the tests that follow,
    // and variables that were unset become unset again.
    for (const auto& [var, value] : saved) {
        if (value) setenv(var.c_str(), value->c_str(), 1);
        else unsetenv(var.c_str());
    }
}

TEST(TermTableAssets, DefaultPathIsUnderTheAssetRoot) {
    const ScopedAssetRoot root(FixturesDir());
    TermTable table;
    // Called without a path, so the file has to be found through the asset root set above.
    EXPECT_TRUE(table.Load()) << table.LastError();
    // Six columns, with the disabled French one included.
    EXPECT_EQ(table.Languages().size(), 6u);
}

}  // namespace
