// The language facade over a small term table: codes, the change rules with their event and
// report, translations, code-built keys, and the two text components that follow the language.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/data/TermTable.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsClient.h"
#include "game/controller/AnalyticsController.h"
#include "game/firebase/FirebaseManager.h"
#include "game/controller/LanguageManager.h"
#include "game/function/Language_GetData_Text.h"
#include "game/utility/FontAssets.h"
#include "game/utility/UI_Font.h"

using namespace Amberlane;
using Amberlane::Controller::LanguageManager;
using engine::EngineLog;
using engine::TermTable;

namespace {

// English first; Japanese and Traditional Chinese on; French listed but off; Esperanto on
// but not one of the game's languages.
constexpr const char* kTerms =
    "Key,en,ja,zh-TW,fr,eo\n"
    "_LanguageName,English,日本語,繁體中文,Français,Esperanto\n"
    "_Enabled,1,1,1,0,1\n"
    "Level/Title_0,Prologue,序章,序章,Prologue,Prologo\n"
    "Level/Title_12,Follow the Eyes,目を追って,跟著眼睛,Suivre les yeux,Sekvu la okulojn\n"
    "Menu/Start,Start,はじめる,開始,Commencer,Komenci\n";

// Each test starts in English on the small table above, with empty preferences and an empty world.
// The table, the preferences, the world and the language event are shared by the whole process, so
// whatever a test changes in them has to be undone in TearDown.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::Instance().Reset();
        engine::World::Instance().Reset();
        // Replaces the shared table's contents, which is why TearDown loads the game's own table
        // again.
        ASSERT_TRUE(TermTable::Instance().LoadText(kTerms, "terms.csv"));
        TermTable::Instance().SetLanguageCode("en");
        EngineLog::ClearHistory();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        // Some listeners capture a test's local variables by reference, and those are gone by now;
        // a listener left attached would touch dead memory at the next language change.
        for (auto token : tokens) LanguageManager::EventLanguageChanged().RemoveListener(token);
        TermTable::Instance().Load();  // the game's own table for whoever runs next
        engine::Preferences::Instance().Reset();
        Analytics::AnalyticsClient::Instance().Reset();
        Firebase::FirebaseManager::Reset();
    }

    // Attaches a counting listener and returns its index for Changes. The count is held by shared
    // pointer, so the listener and the fixture use the same number even when the vector grows.
    // Register the token here as well, or TearDown cannot remove the listener.
    int CountChanges() {
        auto count = std::make_shared<int>(0);
        tokens.push_back(LanguageManager::EventLanguageChanged().AddListener([count] { ++*count; }));
        counts.push_back(count);
        return int(counts.size()) - 1;
    }
    int Changes(int counter) const { return *counts[size_t(counter)]; }

    std::vector<engine::ListenerToken> tokens;
    std::vector<std::shared_ptr<int>> counts;
};

// This conversion depends on the code alone, not on which languages the table enables: "fr" gives
// French although the table has it switched off.
TEST_F(LanguageManagerTest, CodesMapExactlyAndAnythingElseIsEnglish) {
    const struct {
        const char* code;
        Language language;
    } cases[] = {
        {"zh-TW", Language::ChineseTraditional}, {"zh-CN", Language::ChineseSimplified},
        {"en", Language::English},               {"fr", Language::French},
        {"de", Language::German},                {"ja", Language::Japanese},
        {"ko", Language::Korean},                {"ru", Language::Russian},
        {"pt-BR", Language::Portuguese},         {"it", Language::Italian},
        {"es", Language::Spanish},               {"vi", Language::Vietnamese},
        {"id", Language::Indonesian},            {"tr", Language::Turkish},
        {"th", Language::Thai},                  {"uk", Language::Ukrainian},
        // The map is exact and case-sensitive.
        {"JA", Language::English},               {"ja-JP", Language::English},
        {"zh-tw", Language::English},            {"pt", Language::English},
        {"", Language::English},                 {"eo", Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageManager::ConvertToLanguage(c.code), c.language);
    }
    // Goes over the game's own language list, so an entry added there without a matching
    // conversion fails here even if the cases above are not extended.
    for (const auto& info : kLanguages) EXPECT_EQ(LanguageManager::ConvertToLanguage(info.code), info.value);
}

TEST_F(LanguageManagerTest, SetLanguageCodeChangesOnlyToAnEnabledLanguageByItsExactCode) {
    const struct {
        const char* code;
        const char* current;  // the table's code afterwards (it starts at "en")
        Language language;
        int events;
    } cases[] = {
        {"", "en", Language::English, 0},
        {"xx", "en", Language::English, 0},
        {"fr", "en", Language::English, 0},     // listed but switched off
        {"JA", "en", Language::English, 0},     // the code must match exactly
        {"ja-JP", "en", Language::English, 0},
        {"ja", "ja", Language::Japanese, 1},
        {"zh-TW", "zh-TW", Language::ChineseTraditional, 1},
        {"eo", "eo", Language::English, 1},     // a table language outside the sixteen
        {"en", "en", Language::English, 1},     // asking for the current one still tells everyone
    };
    // Each case goes back to "en" first, so a refused code is seen to leave "en" in place.
    // Listeners from earlier cases stay attached and keep counting, but each case reads only its
    // own new counter, which starts at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TermTable::Instance().SetLanguageCode("en");
        const int counter = CountChanges();
        LanguageManager::SetLanguageCode(c.code);
        EXPECT_EQ(TermTable::Instance().CurrentLanguageCode(), c.current);
        EXPECT_EQ(LanguageManager::Language(), c.language);
        EXPECT_EQ(Changes(counter), c.events);
    }
    // The table remembers the player's choice for the next run.
    LanguageManager::SetLanguageCode("ja");
    // The refused codes and the resets to "en" came earlier, so the stored value must come from
    // the last accepted change.
    EXPECT_EQ(engine::Preferences::Instance().GetString(TermTable::kPreferenceKey), "ja");
}

TEST_F(LanguageManagerTest, ListenersRunInOrderBeforeTheCallReturnsAndMayLeave) {
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference and reads it only when
    // the event fires; by then it holds the second listener's token.
    engine::ListenerToken second = 0;
    tokens.push_back(LanguageManager::EventLanguageChanged().AddListener([&] {
        heard.push_back("first:" + TermTable::Instance().CurrentLanguageCode());
        LanguageManager::EventLanguageChanged().RemoveListener(second);  // leaves before its turn
    }));
    second = LanguageManager::EventLanguageChanged().AddListener([&] { heard.push_back("second"); });
    // Recorded too, although the first listener removes it during the event, so TearDown asks to
    // remove a token that has already left.
    tokens.push_back(second);
    tokens.push_back(LanguageManager::EventLanguageChanged().AddListener([&] { heard.push_back("third"); }));

    LanguageManager::SetLanguageCode("ja");
    // "first:ja" shows that the table has already switched when listeners run, so they may read
    // the new language straight away. "third" shows that removing an entry in mid-event does not
    // make the one after it lose its turn.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:ja", "third"}));
}

TEST_F(LanguageManagerTest, AChangeIsReportedByTheTablesNameForTheLanguage) {
    auto* object = engine::World::Instance().CreateObject("AnalyticsController");
    // The report is expected with this component in the world; no test code calls it directly.
    object->AddComponent<Controller::AnalyticsController>();
    LanguageManager::SetLanguageCode("ja");
    // The name is the _LanguageName row read in the ja column, so it appears in its own script.
    EXPECT_TRUE(EngineLog::Contains("[FirebaseAnalytics] Language change, Language name: 日本語"));
    EXPECT_FALSE(EngineLog::Contains("Language name: ja"));

    // Ignored codes report nothing.
    EngineLog::ClearHistory();
    // "fr" is refused because its _Enabled cell is 0, and the empty code matches no column;
    // neither may reach the report.
    LanguageManager::SetLanguageCode("fr");
    LanguageManager::SetLanguageCode("");
    EXPECT_FALSE(EngineLog::Contains("[FirebaseAnalytics] Language change"));
}

TEST_F(LanguageManagerTest, TranslationsFollowTheCurrentLanguageAndAnEmptyKeyAsksNothing) {
    EXPECT_EQ(LanguageManager::GetTranslation("Level/Title_12"), "Follow the Eyes");
    LanguageManager::SetLanguageCode("ja");
    EXPECT_EQ(LanguageManager::GetTranslation("Level/Title_12"), "目を追って");
    EXPECT_EQ(LanguageManager::GetTranslation(""), "");
    // Must be checked before the missing key below is asked for, since that one does write a
    // [TermTable] line. Both keys return an empty string, so the log is what tells them apart.
    EXPECT_FALSE(EngineLog::Contains("[TermTable]"));
    EXPECT_EQ(LanguageManager::GetTranslation("Level/Title_99"), "");
    EXPECT_TRUE(EngineLog::Contains("[TermTable] Missing term: Level/Title_99"));
}

// The id is appended without padding, so 7 gives "Level/Narrative_7" and not "Level/Narrative_07";
// the keys in the table have to be written the same way.
TEST_F(LanguageManagerTest, CodeBuiltKeysUseTheIdInPlainDecimal) {
    EXPECT_EQ(LanguageManager::LevelTitleKey(0), "Level/Title_0");
    EXPECT_EQ(LanguageManager::GetTranslation(LanguageManager::LevelTitleKey(0)), "Prologue");
    EXPECT_EQ(LanguageManager::LevelTitleKey(12), "Level/Title_12");
    EXPECT_EQ(LanguageManager::LevelNarrativeKey(7), "Level/Narrative_7");
    EXPECT_EQ(LanguageManager::ChapterLabelKey(1), "Chapter/Label_1");
    EXPECT_EQ(LanguageManager::ChapterNameKey(4), "Chapter/Name_4");
}

// A text with the component under test, on an object of the current scene.
template <class C>
C* MakeText(const std::string& name, const std::string& key = {}) {
    // The Text is added before the component under test, which works on the Text beside it. The
    // key is set only after AddComponent returns, so callers run a frame before they look at the
    // words.
    auto* object = engine::World::Instance().CreateObject(name);
    object->AddComponent<engine::Text>();
    auto* component = object->AddComponent<C>();
    // Decided at compile time, so a component type without a `key` member can still use this
    // helper; for such a type the argument is ignored.
    if constexpr (std::is_same_v<C, Function::Language_GetData_Text>) component->key = key;
    return component;
}

// The object must carry a Text, as those from MakeText do; the pointer is not checked.
engine::Text& TextOf(engine::Component* c) { return *c->gameObject().GetComponent<engine::Text>(); }

// Of the languages tried here, only Japanese uses HanaMin; English and Traditional Chinese share
// TaipeiSansTC. That is why the test returns to "ja" between "zh-TW" and "en": otherwise the last
// switch would change no font and prove nothing.
TEST_F(LanguageManagerTest, FontTextsSwitchToHanaMinForJapaneseAndBack) {
    auto* shown = MakeText<Utility::UI_Font>("Shown");
    auto* hidden = MakeText<Utility::UI_Font>("Hidden");
    engine::World::Instance().Step(1 / 60.f);  // their first frame
    EXPECT_EQ(TextOf(shown).font, Utility::FontAssets::TaipeiSansTC());
    hidden->gameObject().SetActive(false);

    LanguageManager::SetLanguageCode("ja");
    EXPECT_EQ(TextOf(shown).font, Utility::FontAssets::HanaMin());
    EXPECT_EQ(TextOf(hidden).font, Utility::FontAssets::TaipeiSansTC());  // disabled: not listening

    // No frame runs between this and the check, so the component has to catch up during activation
    // itself, not in a later update.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(TextOf(hidden).font, Utility::FontAssets::HanaMin());  // caught up as it shows
    LanguageManager::SetLanguageCode("zh-TW");
    EXPECT_EQ(TextOf(shown).font, Utility::FontAssets::TaipeiSansTC());
    EXPECT_EQ(TextOf(hidden).font, Utility::FontAssets::TaipeiSansTC());
    LanguageManager::SetLanguageCode("ja");
    EXPECT_EQ(TextOf(hidden).font, Utility::FontAssets::HanaMin());
    LanguageManager::SetLanguageCode("en");
    EXPECT_EQ(TextOf(shown).font, Utility::FontAssets::TaipeiSansTC());
    EXPECT_EQ(TextOf(hidden).font, Utility::FontAssets::TaipeiSansTC());

    // A destroyed text leaves the event.
    const int before = LanguageManager::EventLanguageChanged().ListenerCount();
    // The count is compared with the one taken just before, so listeners belonging to other
    // objects do not matter; exactly one must go.
    engine::World::Instance().DestroyImmediate(&shown->gameObject());
    EXPECT_EQ(LanguageManager::EventLanguageChanged().ListenerCount(), before - 1);
}

// Every keyed text on screen takes the new words and font at the moment of the change; a
// hidden one takes them when it shows again, and one made later starts in the new language.
TEST_F(LanguageManagerTest, KeyedTextsFollowEveryChangeAndCatchUpWhenShownAgain) {
    auto* shown = MakeText<Function::Language_GetData_Text>("Shown", "Level/Title_12");
    auto* hidden = MakeText<Function::Language_GetData_Text>("Hidden", "Level/Title_12");
    auto* empty = MakeText<Function::Language_GetData_Text>("Empty", "");
    // Gives the text something to lose: an empty key has to clear it on the first frame, not leave
    // it as it was, and must do so without logging a missing term.
    TextOf(empty).SetText("placeholder");
    engine::World::Instance().Step(1 / 60.f);
    EXPECT_EQ(TextOf(shown).text, "Follow the Eyes");
    EXPECT_EQ(TextOf(empty).text, "");
    EXPECT_FALSE(EngineLog::Contains("[TermTable]"));
    hidden->gameObject().SetActive(false);

    LanguageManager::SetLanguageCode("ja");
    EXPECT_EQ(TextOf(shown).text, "目を追って");
    EXPECT_EQ(TextOf(shown).font, Utility::FontAssets::HanaMin());
    // A hidden text keeps its old words through the change, so the Japanese read after
    // reactivation can only come from being shown again.
    EXPECT_EQ(TextOf(hidden).text, "Follow the Eyes");
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(TextOf(hidden).text, "目を追って");
    EXPECT_EQ(TextOf(hidden).font, Utility::FontAssets::HanaMin());

    // Created after the switch to Japanese, so it hears no event for it and has to read the
    // current language on its first frame.
    auto* late = MakeText<Function::Language_GetData_Text>("Late", "Level/Title_12");
    engine::World::Instance().Step(1 / 60.f);
    EXPECT_EQ(TextOf(late).text, "目を追って");

    LanguageManager::SetLanguageCode("zh-TW");
    // By now the three have come to Japanese by different ways: by the event, by being shown
    // again, and by being created late. All must still be listening, so this change has to reach
    // each of them without a frame in between.
    for (auto* keyed : {shown, hidden, late}) {
        EXPECT_EQ(TextOf(keyed).text, "跟著眼睛") << keyed->gameObject().name();
        EXPECT_EQ(TextOf(keyed).font, Utility::FontAssets::TaipeiSansTC()) << keyed->gameObject().name();
    }
    EXPECT_EQ(TextOf(empty).text, "");
}

// Here the key comes from the scene's JSON, not from code, so this covers the component's type
// name and its "key" field as the loader reads them.
TEST_F(LanguageManagerTest, KeyedTextsLoadFromASceneWithTheirKey) {
    ASSERT_TRUE(engine::World::Instance().LoadSceneFromText("Keyed", R"({
        "objects": [ { "name": "Title", "components": [
            { "type": "Text" },
            { "type": "Language_GetData_Text", "key": "Menu/Start" } ] } ] })",
                                                            engine::LoadSceneMode::Single));
    // The words are filled in on the first frame, so the text is read only after this step.
    engine::World::Instance().Step(1 / 60.f);
    auto* title = engine::World::Instance().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Start");
}

}  // namespace
