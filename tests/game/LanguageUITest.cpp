// The language page and what follows the language: the toggles, the logo, the version line,
// and the term table as shipped, whose every text must exist in every language (that each
// fits its box is TextsFitTest's).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "GameFixture.h"
#include "engine/app/App.h"
#include "engine/base/Assets.h"
#include "engine/core/Input.h"
#include "engine/data/Csv.h"
#include "engine/data/TermTable.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controller/Language.h"
#include "game/controller/LanguageManager.h"
#include "game/function/Language_GetData_Text.h"
#include "game/ui/GameLogoUI.h"
#include "game/ui/LanguageUI.h"
#include "game/ui/UI_Version.h"
#include "game/ui/UIManager.h"
#include "harness/Harness.h"

namespace {

using Amberlane::Language;
using Amberlane::Controller::LanguageManager;
using Amberlane::Function::Language_GetData_Text;
using Amberlane::UI::LanguageUI;
using engine::TermTable;
using engine::World;

// Runs the language page, the logo and the version line against live game objects, then checks the
// shipped term data, and last plays a language change through the whole start screen. The page
// tests share one process-wide term table and one static language event, so the fixture puts the
// table on English before each test and again after it. A test builds its objects, lets frames
// pass until they are ready, then flips a toggle or sets a code and reads the result without
// running another frame. The settings page ignores its toggles until isInitialized is true, so
// that wait has to come first.
class LanguageUITest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(TermTable::Instance().Load()) << TermTable::Instance().LastError();
        ASSERT_TRUE(TermTable::Instance().SetLanguageCode("en"));
        // The count starts and the listener is added only after the switch to English, so nothing
        // the setup does shows up in a test's count.
        changes = 0;
        token = LanguageManager::EventLanguageChanged().AddListener([this] { ++changes; });
    }
    void TearDown() override {
        // The listener captures this fixture. Left registered, it would be called on a destroyed
        // object at the next language change.
        LanguageManager::EventLanguageChanged().RemoveListener(token);
        // The table outlives the test, so a language left on here would carry over into whatever
        // runs next in the process.
        TermTable::Instance().SetLanguageCode("en");
        GameTest::TearDown();
    }
    // Gives null both when the prefab can't be instantiated and when it holds no LanguageUI, so
    // callers assert on the result before using it.
    LanguageUI* MakeSettings() {
        engine::GameObject* root = World::Instance().InstantiatePrefab("SettingUI");
        if (!root) return nullptr;
        return root->GetComponentInChildren<LanguageUI>(true);
    }
    std::string Code() const { return TermTable::Instance().CurrentLanguageCode(); }

    int changes = 0;
    engine::ListenerToken token = 0;
};

TEST_F(LanguageUITest, OpeningThePageSwitchesOnTheCurrentLanguageAndChangesNothing) {
    // Set straight on the table and before the page exists, so the page has to pick up a language
    // other than the fixture's English.
    ASSERT_TRUE(TermTable::Instance().SetLanguageCode("ja"));
    LanguageUI* page = MakeSettings();
    ASSERT_NE(page, nullptr);
    Frames(1);
    for (const auto& info : Amberlane::kLanguages) {
        engine::Toggle* toggle = page->ToggleOf(info.value);
        ASSERT_NE(toggle, nullptr) << info.name;
        EXPECT_EQ(toggle->IsOn(), info.value == Language::Japanese) << info.name;
    }
    // The page needs three frames to settle: still false after the first and the second, true
    // after the third. The other page tests run Frames(3) for this reason.
    EXPECT_FALSE(page->isInitialized);
    // A toggle switched on while the page settles is ignored.
    page->ToggleOf(Language::French)->SetIsOn(true);
    Frames(1);
    EXPECT_FALSE(page->isInitialized);
    EXPECT_EQ(Code(), "ja");
    Frames(1);
    EXPECT_TRUE(page->isInitialized);
    // The count runs from SetUp, so neither the direct table switch, the page turning its own
    // toggle on, nor the ignored French toggle may raise the event.
    EXPECT_EQ(changes, 0);
}

TEST_F(LanguageUITest, OnceSettledATogglePicksItsLanguageAndTheOthersGoOff) {
    LanguageUI* page = MakeSettings();
    ASSERT_NE(page, nullptr);
    Frames(3);
    ASSERT_TRUE(page->isInitialized);
    struct Case {
        Language language;
        const char* code;
    };
    // Each case differs from the language before it (en, th, pt-BR, zh-CN, en), so each must raise
    // exactly one change. Ending on English also covers the way back.
    for (const Case& c : {Case{Language::Thai, "th"}, Case{Language::Portuguese, "pt-BR"},
                          Case{Language::ChineseSimplified, "zh-CN"}, Case{Language::English, "en"}}) {
        SCOPED_TRACE(c.code);
        const int before = changes;
        page->ToggleOf(c.language)->SetIsOn(true);
        EXPECT_EQ(Code(), c.code);
        EXPECT_EQ(changes, before + 1);  // switching the old one off raised nothing
        int on = 0;
        for (const auto& info : Amberlane::kLanguages) on += page->ToggleOf(info.value)->IsOn() ? 1 : 0;
        EXPECT_EQ(on, 1);
    }
}

TEST_F(LanguageUITest, ThePanelsOwnTextsFollowAChangeAtOnce) {
    LanguageUI* page = MakeSettings();
    ASSERT_NE(page, nullptr);
    Frames(3);
    engine::GameObject* title = World::Instance().Find("SettingUI/Window/Title");
    ASSERT_NE(title, nullptr);
    auto* text = title->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Settings");
    page->ToggleOf(Language::Japanese)->SetIsOn(true);
    // No frame runs between the toggle and this check, so the text must be replaced inside the
    // SetIsOn call.
    EXPECT_EQ(text->text, TermTable::Instance().Translate("Settings/Title"));
    // Both sides of the check above come from the table, so it would pass even if the Japanese
    // entry held the English word. This one would not.
    EXPECT_NE(text->text, "Settings");
    EXPECT_EQ(text->font, "Font/HanaMin");
    page->ToggleOf(Language::English)->SetIsOn(true);
    EXPECT_EQ(text->text, "Settings");
    EXPECT_EQ(text->font, "Font/TaipeiSansTC");
}

TEST_F(LanguageUITest, TheLogoIsChineseOnlyForTheTwoChineseLanguages) {
    auto& world = World::Instance();
    auto* logo = world.CreateObject("GameLogo")->AddComponent<Amberlane::UI::GameLogoUI>();
    engine::GameObject* ch = world.CreateObject("ChLogo", &logo->transform());
    engine::GameObject* en = world.CreateObject("EnLogo", &logo->transform());
    logo->chLogo = ch;
    logo->enLogo = en;
    // The first frame must apply the current language by itself, as no change event has been
    // raised for this logo yet.
    Frames(1);
    EXPECT_TRUE(en->activeSelf());
    EXPECT_FALSE(ch->activeSelf());
    struct Case {
        const char* code;
        bool chinese;
    };
    // Japanese must leave the English logo up; from there each step flips it, so a logo that
    // stopped listening fails at the next case.
    for (const Case& c : {Case{"ja", false}, Case{"zh-TW", true}, Case{"ko", false}, Case{"zh-CN", true}, Case{"en", false}}) {
        SCOPED_TRACE(c.code);
        LanguageManager::SetLanguageCode(c.code);
        EXPECT_EQ(ch->activeSelf(), c.chinese);
        EXPECT_EQ(en->activeSelf(), !c.chinese);
    }
}

TEST_F(LanguageUITest, TheVersionLineShowsTheBuildsVersion) {
    auto* object = World::Instance().CreateObject("Version");
    auto* text = object->AddComponent<engine::Text>();
    object->AddComponent<Amberlane::UI::UI_Version>();
    Frames(1);
    EXPECT_EQ(text->text, "ver. " + engine::App::Version());
    // With an empty version the check above would still pass on a bare "ver. ".
    EXPECT_FALSE(engine::App::Version().empty());
}

// ---------------------------------------------------------------------------------------
// The term table as shipped.

constexpr const char* kPrefabs[] = {"SettingUI", "DesignerUI", "StartScreenExtras", "EndCredits"};

TEST(TermTableComplete, EveryLanguageIsOnAndEveryKeyHasATextInEachOfThem) {
    const auto csv = engine::ReadCsvFile(engine::AssetPath("l10n/terms.csv"));
    ASSERT_TRUE(csv.ok());
    const auto& header = csv.table.header;
    // One key column plus one column per language.
    ASSERT_EQ(header.size(), size_t(Amberlane::kLanguageCount + 1));
    TermTable table;
    ASSERT_TRUE(table.Load());
    for (const auto& info : Amberlane::kLanguages) EXPECT_TRUE(table.IsEnabled(info.code)) << info.code;
    std::set<std::string> keys;
    for (const auto& row : csv.table.rows) {
        // Fatal, because the loop below indexes the row by the header's width.
        ASSERT_EQ(row.size(), header.size()) << row[0];
        // insert gives false in second when the key is already in the set, which is how a repeated
        // row is caught.
        EXPECT_TRUE(keys.insert(row[0]).second) << "twice: " << row[0];
        for (size_t c = 1; c < header.size(); ++c)
            EXPECT_FALSE(row[c].empty()) << row[0] << " has no " << header[c] << " text";
    }
    // The keys code builds, and every key a template of the start screen shows.
    for (int id = 0; id <= 54; ++id) {
        EXPECT_TRUE(keys.count(LanguageManager::LevelTitleKey(id))) << id;
        EXPECT_TRUE(keys.count(LanguageManager::LevelNarrativeKey(id))) << id;
    }
    for (int chapter = 1; chapter <= 4; ++chapter) {
        EXPECT_TRUE(keys.count(LanguageManager::ChapterLabelKey(chapter)));
        EXPECT_TRUE(keys.count(LanguageManager::ChapterNameKey(chapter)));
    }
    for (const char* prefab : kPrefabs) {
        std::string text;
        ASSERT_TRUE(engine::ReadTextFile(engine::AssetPath(std::string("prefabs/") + prefab + ".json"), text));
        // Every "key": "..." field of the template.
        for (size_t at = text.find("\"key\":"); at != std::string::npos; at = text.find("\"key\":", at + 1)) {
            // The search mark is 6 characters long, so this starts just past its colon. For "key":
            // "Settings/Title" found at 0, open is 7, the closing quote is at 22, and the key is
            // the 14 characters from 8.
            const size_t open = text.find_first_not_of(" \t\r\n", at + 6);
            // A value that isn't a string is skipped. The npos test comes first because text[open]
            // would otherwise read out of range.
            if (open == std::string::npos || text[open] != '"') continue;
            const std::string key = text.substr(open + 1, text.find('"', open + 1) - open - 1);
            EXPECT_TRUE(keys.count(key)) << prefab << ": " << key;
        }
    }
}

}  // namespace

namespace {

// The player looks at the chapter panel, picks Japanese on the settings panel and opens the
// chapter panel again without leaving the start screen: its texts are Japanese now.
TEST(LanguagePlay, TheChapterPanelFollowsALanguageChosenInTheSettingsInTheSameScene) {
    harness::Harness h;
    harness::HarnessOptions options;
    options.prefs = {{"gallery.language", engine::StoredValue(std::string("en"))},
                     {"isFirstStartGame", engine::StoredValue(0)},
                     {"IsUnlockChapter", engine::StoredValue(0)},
                     {"Chapter", engine::StoredValue(1)}};
    options.saves = {{"is_discord-banner-clicked", engine::StoredValue(true)}};
    ASSERT_TRUE(h.Boot(options));
    ASSERT_TRUE(h.UntilScene("Menu", 15));
    h.Wait(2.5f);
    const std::string cards = "ChapterSelectionUI/Window/Cards/";
    auto expectCards = [&](const char* label1, const char* name1, const char* name4, const char* font) {
        EXPECT_TRUE(h.ExpectField(cards + "Chapter1/Label", "Text", "text", label1));
        EXPECT_TRUE(h.ExpectField(cards + "Chapter1/Name", "Text", "text", name1));
        EXPECT_TRUE(h.ExpectField(cards + "Chapter4/Name", "Text", "text", name4));
        EXPECT_TRUE(h.ExpectField(cards + "Chapter4/Name", "Text", "font", font));
    };

    ASSERT_TRUE(h.Tap("ChapterPainting"));
    ASSERT_TRUE(h.UntilActive("ChapterSelectionUI/Window"));
    h.Wait(1);
    // The panel is shown once in English first, so the second opening has to refresh texts that
    // were already filled in.
    expectCards("Chapter I", "The Cradle", "The Light Left On", "Font/TaipeiSansTC");
    ASSERT_TRUE(h.Key(engine::Key::Escape));
    h.Wait(1);

    ASSERT_TRUE(h.Tap("SettingButton"));
    h.Wait(0.5f);
    ASSERT_TRUE(h.Tap("Japanese"));
    EXPECT_TRUE(h.ExpectField("StartScreenExtras/SettingUI/Window/Title", "Text", "text", "設定"));
    ASSERT_TRUE(h.Tap("StartScreenExtras/SettingUI/Window/CloseButton"));
    h.Wait(0.5f);

    ASSERT_TRUE(h.Tap("ChapterPainting"));
    ASSERT_TRUE(h.UntilActive("ChapterSelectionUI/Window"));
    h.Wait(1);
    expectCards("第一章", "ゆりかご", "ともったままの明かり", "Font/HanaMin");
    // Still the same scene, so the Japanese cards can't be owed to a reload.
    EXPECT_TRUE(h.ExpectScene("Menu"));
    EXPECT_TRUE(h.ExpectPref("gallery.language", "ja"));
}

}  // namespace
