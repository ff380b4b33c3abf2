/*
 * Ties each enumerator to its name and its term-table code through one constexpr table. The two
 * lookups index that table with the enumerator's own number, so row n must describe the enumerator
 * whose value is n; moving a row or renumbering an enumerator makes them answer with another
 * language's text.
 */
#pragma once
// The sixteen languages of the game and the code the term table knows each by.
#include <array>
#include <string_view>

namespace Amberlane {

enum class Language {
    ChineseTraditional = 0,
    ChineseSimplified = 1,
    English = 2,
    French = 3,
    German = 4,
    Japanese = 5,
    Korean = 6,
    Russian = 7,
    Portuguese = 8,
    Italian = 9,
    Spanish = 10,
    Vietnamese = 11,
    Indonesian = 12,
    Turkish = 13,
    Thai = 14,
    Ukrainian = 15,
};

// Sizes kLanguages and must grow with the enumeration. Rows left out of the table still compile:
// they are value-initialized, with an empty name and code.
inline constexpr int kLanguageCount = 16;

struct LanguageInfo {
    Language value;
    std::string_view name;  // the enumerator's name, e.g. "ChineseTraditional"
    std::string_view code;  // the term table's column, e.g. "zh-TW"
};

// In the enumeration's order.
inline constexpr std::array<LanguageInfo, kLanguageCount> kLanguages{{
    {Language::ChineseTraditional, "ChineseTraditional", "zh-TW"},
    {Language::ChineseSimplified, "ChineseSimplified", "zh-CN"},
    {Language::English, "English", "en"},
    {Language::French, "French", "fr"},
    {Language::German, "German", "de"},
    {Language::Japanese, "Japanese", "ja"},
    {Language::Korean, "Korean", "ko"},
    {Language::Russian, "Russian", "ru"},
    {Language::Portuguese, "Portuguese", "pt-BR"},
    {Language::Italian, "Italian", "it"},
    {Language::Spanish, "Spanish", "es"},
    {Language::Vietnamese, "Vietnamese", "vi"},
    {Language::Indonesian, "Indonesian", "id"},
    {Language::Turkish, "Turkish", "tr"},
    {Language::Thai, "Thai", "th"},
    {Language::Ukrainian, "Ukrainian", "uk"},
}};

// Language::German is 4, so this reads kLanguages[4] and gives "de". The index isn't checked; the
// argument has to be a real enumerator, 0 to 15.
constexpr std::string_view LanguageCode(Language language) { return kLanguages[static_cast<int>(language)].code; }
constexpr std::string_view LanguageName(Language language) { return kLanguages[static_cast<int>(language)].name; }

}  // namespace Amberlane
