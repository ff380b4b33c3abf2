// The language page and what follows the language: the toggles, the logo, the version line,
// and the term table as shipped, whose every text must exist in every language, be drawable
// with the game's fonts and fit the box the scene gives it.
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

namespace {

using Amberlane::Language;
using Amberlane::Controller::LanguageManager;
using Amberlane::Function::Language_GetData_Text;
using Amberlane::UI::LanguageUI;
using engine::TermTable;
using engine::World;

class LanguageUITest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(TermTable::Instance().Load()) << TermTable::Instance().LastError();
        ASSERT_TRUE(TermTable::Instance().SetLanguageCode("en"));
        changes = 0;
        token = LanguageManager::EventLanguageChanged().AddListener([this] { ++changes; });
    }
    void TearDown() override {
        LanguageManager::EventLanguageChanged().RemoveListener(token);
        TermTable::Instance().SetLanguageCode("en");
        GameTest::TearDown();
    }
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
    ASSERT_TRUE(TermTable::Instance().SetLanguageCode("ja"));
    LanguageUI* page = MakeSettings();
    ASSERT_NE(page, nullptr);
    Frames(1);
    for (const auto& info : Amberlane::kLanguages) {
        engine::Toggle* toggle = page->ToggleOf(info.value);
        ASSERT_NE(toggle, nullptr) << info.name;
        EXPECT_EQ(toggle->IsOn(), info.value == Language::Japanese) << info.name;
    }
    EXPECT_FALSE(page->isInitialized);
    // A toggle switched on while the page settles is ignored.
    page->ToggleOf(Language::French)->SetIsOn(true);
    Frames(1);
    EXPECT_FALSE(page->isInitialized);
    EXPECT_EQ(Code(), "ja");
    Frames(1);
    EXPECT_TRUE(page->isInitialized);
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
    EXPECT_EQ(text->text, TermTable::Instance().Translate("Settings/Title"));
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
    Frames(1);
    EXPECT_TRUE(en->activeSelf());
    EXPECT_FALSE(ch->activeSelf());
    struct Case {
        const char* code;
        bool chinese;
    };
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
    EXPECT_FALSE(engine::App::Version().empty());
}

// ---------------------------------------------------------------------------------------
// The term table as shipped.

constexpr const char* kPrefabs[] = {"SettingUI", "DesignerUI", "StartScreenExtras", "EndCredits"};

TEST(TermTableComplete, EveryLanguageIsOnAndEveryKeyHasATextInEachOfThem) {
    const auto csv = engine::ReadCsvFile(engine::AssetPath("l10n/terms.csv"));
    ASSERT_TRUE(csv.ok());
    const auto& header = csv.table.header;
    ASSERT_EQ(header.size(), size_t(Amberlane::kLanguageCount + 1));
    TermTable table;
    ASSERT_TRUE(table.Load());
    for (const auto& info : Amberlane::kLanguages) EXPECT_TRUE(table.IsEnabled(info.code)) << info.code;
    std::set<std::string> keys;
    for (const auto& row : csv.table.rows) {
        ASSERT_EQ(row.size(), header.size()) << row[0];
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
            const size_t open = text.find_first_not_of(" \t\r\n", at + 6);
            if (open == std::string::npos || text[open] != '"') continue;
            const std::string key = text.substr(open + 1, text.find('"', open + 1) - open - 1);
            EXPECT_TRUE(keys.count(key)) << prefab << ": " << key;
        }
    }
}

// Each text of the start screen's templates, in each language, in the font that language
// gets: every character has a glyph, and the shaped text fits its box at the 1080p layout.
class TextsFit : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        ASSERT_TRUE(TermTable::Instance().Load());
        auto& world = World::Instance();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (const char* prefab : kPrefabs) ASSERT_NE(world.InstantiatePrefab(prefab, &canvas->transform()), nullptr);
        ShowAll(canvas->transform());  // the hidden prompts and banners too
    }
    static void ShowAll(engine::Transform& t) {
        t.gameObject().SetActive(true);
        for (engine::Transform* child : t.children()) ShowAll(*child);
    }
    void TearDown() override {
        TermTable::Instance().SetLanguageCode("en");
        GameTest::TearDown();
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(TextsFit, EveryTextOfTheStartScreenFitsItsBoxInEveryLanguage) {
    auto& renderer = engine::TextRenderer::Shared();
    auto& fonts = renderer.Fonts();
    const auto texts = canvas->GetComponentsInChildren<Language_GetData_Text>(true);
    ASSERT_GT(texts.size(), 40u);
    for (const auto& info : Amberlane::kLanguages) {
        ASSERT_TRUE(TermTable::Instance().SetLanguageCode(info.code));
        for (Language_GetData_Text* keyed : texts) {
            keyed->ReloadMessage();
            engine::Text* text = keyed->text.Get();
            ASSERT_NE(text, nullptr) << keyed->key;
            const std::string where = std::string(info.code) + " " + keyed->key;
            ASSERT_FALSE(text->text.empty()) << where;
            const auto& chain = fonts.Chain(text->font);
            ASSERT_FALSE(chain.empty()) << where;
            for (char32_t cp : engine::DecodeUtf8(text->text)) {
                if (cp == U'\n' || engine::IsSpace(cp)) continue;
                bool provided = false;
                for (int face : chain) provided = provided || fonts.Provides(face, cp);
                EXPECT_TRUE(provided) << where << ": no glyph for U+" << std::hex << unsigned(cp);
            }
            const auto node = engine::UiNodeOf(text->gameObject());
            ASSERT_TRUE(node.has_value()) << where;
            const engine::Vec2 box{node->rect.w, node->rect.h};
            const engine::TextMetrics m = renderer.Measure(text->text, text->StyleFor(box, 1));
            EXPECT_LE(m.width, box.x + 1) << where << " is " << m.width << " px wide in a box of " << box.x;
            EXPECT_LE(m.height, box.y + 1) << where << " is " << m.height << " px high in a box of " << box.y;
            // Thai has no spaces between words and the layout may break between any two
            // letters, so a Thai text that needs more lines says where they break.
            if (info.value == Language::Thai) {
                const int breaks = int(std::count(text->text.begin(), text->text.end(), '\n'));
                EXPECT_EQ(m.lineCount, breaks + 1) << where << " breaks inside a word";
            }
        }
    }
}

}  // namespace
