// The term table as shipped: every language of the game is a column with its display name,
// English comes first, and every key the code builds has an English text.
#include <gtest/gtest.h>

#include "engine/base/Assets.h"
#include "engine/data/Csv.h"
#include "engine/data/TermTable.h"
#include "engine/storage/Preferences.h"
#include "game/controller/Language.h"
#include "game/controller/LanguageManager.h"

using Amberlane::Controller::LanguageManager;
using engine::TermTable;

namespace {

class TermsData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::Instance().Reset();
        ASSERT_TRUE(table.Load()) << table.LastError();
    }
    void TearDown() override { engine::Preferences::Instance().Reset(); }
    TermTable table;
};

TEST_F(TermsData, EveryLanguageOfTheGameIsAColumnWithItsOwnName) {
    ASSERT_FALSE(table.Languages().empty());
    EXPECT_EQ(table.Languages().front().code, "en");  // the start language of any other device
    EXPECT_TRUE(table.Languages().front().enabled);
    for (const auto& info : Amberlane::kLanguages) {
        SCOPED_TRACE(std::string(info.code));
        bool found = false;
        for (const auto& language : table.Languages()) {
            if (language.code != info.code) continue;
            found = true;
            EXPECT_NE(language.name, language.code) << "no display name";
        }
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(table.CodeToName("ja"), "日本語");
}

TEST_F(TermsData, EveryKeyTheCodeBuildsHasAnEnglishText) {
    ASSERT_TRUE(table.SetLanguageCode("en"));
    std::vector<std::string> keys;
    for (int id = 0; id <= 54; ++id) {
        keys.push_back(LanguageManager::LevelTitleKey(id));
        keys.push_back(LanguageManager::LevelNarrativeKey(id));
    }
    for (int chapter = 1; chapter <= 4; ++chapter) {
        keys.push_back(LanguageManager::ChapterLabelKey(chapter));
        keys.push_back(LanguageManager::ChapterNameKey(chapter));
    }
    for (const auto& key : keys) EXPECT_FALSE(table.Translate(key).empty()) << key;
}

// A language switched on must have every text, or players would meet blank labels.
TEST_F(TermsData, EnabledLanguagesHaveEveryTerm) {
    const auto csv = engine::ReadCsvFile(engine::AssetPath("l10n/terms.csv"));
    ASSERT_TRUE(csv.ok());
    const auto& header = csv.table.header;
    for (size_t c = 1; c < header.size(); ++c) {
        if (!table.IsEnabled(header[c])) continue;
        SCOPED_TRACE(header[c]);
        for (const auto& row : csv.table.rows)
            if (!row[0].empty() && row[0][0] != '_') { EXPECT_FALSE(row[c].empty()) << row[0]; }
    }
}

}  // namespace
