/*
 * Answers questions about the current language from the engine's shared term table, which Table()
 * loads on first use. Translations and codes are read straight from it, and a static map turns a
 * code into an enumerator. A language change looks the code up among the table's languages,
 * switches the table, then tells the listeners and the analytics.
 */
#include "game/controller/LanguageManager.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/data/TermTable.h"
#include "game/controller/AnalyticsController.h"

namespace Amberlane::Controller {
namespace {

// Built once on first use, in the order the codes were listed when the table was drawn up.
const std::map<std::string, Amberlane::Language, std::less<>>& LanguageCodeMap() {
    // The transparent std::less<> lets find take a string_view without building a std::string for
    // each lookup.
    static const std::map<std::string, Amberlane::Language, std::less<>> m_LanguageCodeMap = [] {
        std::map<std::string, Amberlane::Language, std::less<>> map;
        for (std::string_view code : {"en", "zh-TW", "zh-CN", "fr", "de", "ja", "ko", "ru", "pt-BR", "it", "es", "vi",
                                      "id", "tr", "th", "uk"})
            for (const auto& info : kLanguages)
                if (info.code == code) map.emplace(std::string(code), info.value);
        return map;
    }();
    return m_LanguageCodeMap;
}

}  // namespace

engine::TermTable& LanguageManager::Table() {
    auto& table = engine::TermTable::Instance();
    // Set before Load, so a load that fails isn't repeated by each later call; the table is then
    // handed out as it is.
    static bool tried = false;
    if (table.Languages().empty() && !tried) {
        tried = true;
        if (table.Load()) table.ChooseStartLanguage();
    }
    return table;
}

Amberlane::Language LanguageManager::ConvertToLanguage(std::string_view languageCode) {
    const auto& map = LanguageCodeMap();
    const auto it = map.find(languageCode);
    return it == map.end() ? Amberlane::Language::English : it->second;
}

Amberlane::Language LanguageManager::Language() { return ConvertToLanguage(Table().CurrentLanguageCode()); }

const std::string& LanguageManager::CurrentLanguageCode() { return Table().CurrentLanguageCode(); }

std::string LanguageManager::GetTranslation(std::string_view key) {
    if (key.empty()) return {};
    return Table().Translate(key);
}

void LanguageManager::SetLanguageCode(std::string_view languageCode) {
    if (languageCode.empty()) return;
    auto& table = Table();
    std::string name;
    for (const auto& language : table.Languages())
        if (language.code == languageCode) name = language.name;
    // The name stays empty when no language of the table has this code. Returning here means that
    // a refused change raises no event and sends no report.
    if (name.empty() || !table.IsEnabled(name)) return;
    table.SetLanguage(name);
    // The table has already switched, so a listener that asks for a translation gets the new
    // language's text. The report comes last and reads the name the table holds after the
    // listeners have run.
    EventLanguageChanged().Invoke();
    AnalyticsController::Get().LogLanguageChange(table.CurrentLanguageName());
}

engine::Event<>& LanguageManager::EventLanguageChanged() {
    // Constructed at the first call, so a listener can subscribe however early it runs.
    static engine::Event<> event;
    return event;
}

std::string LanguageManager::LevelTitleKey(int levelId) { return K_LEVEL_TITLE_PREFIX + std::to_string(levelId); }
std::string LanguageManager::LevelNarrativeKey(int levelId) {
    return K_LEVEL_NARRATIVE_PREFIX + std::to_string(levelId);
}
std::string LanguageManager::ChapterLabelKey(int chapter) { return K_CHAPTER_LABEL_PREFIX + std::to_string(chapter); }
std::string LanguageManager::ChapterNameKey(int chapter) { return K_CHAPTER_NAME_PREFIX + std::to_string(chapter); }

}  // namespace Amberlane::Controller
