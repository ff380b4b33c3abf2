#pragma once
// The localisation term table, assets/l10n/terms.csv:
//
//   Key,en,zh-TW,ja,...            one column per language code, in the order players see them
//   _LanguageName,English,繁體中文,...  each language's display name (the code when missing or empty)
//   _Enabled,1,1,0,...             optional: 0 hides a language from the game; empty or 1 = enabled
//   Level/Title_1,...              every other row is a term: key, then its text per language
//
// Codes and names match case-insensitively ('_' counts as '-'). Where codes are matched, an
// exact code wins; otherwise the region part is ignored ("en-US" finds "en", "zh" finds the
// first "zh-..." column). The current language is remembered in Preferences under
// kPreferenceKey whenever it is set by SetLanguage/SetLanguageCode.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Assets.h"

namespace engine {

struct CsvResult;

struct TermLanguage {
    std::string code;  // as written in the header, e.g. "zh-TW"
    std::string name;  // e.g. "English"
    bool enabled = true;
};

class TermTable {
public:
    static constexpr const char* kPreferenceKey = "gallery.language";
    static constexpr const char* kNameRowKey = "_LanguageName";
    static constexpr const char* kEnabledRowKey = "_Enabled";
    using ListenerId = int;
    using Listener = std::function<void(const std::string& code)>;

    static TermTable& Instance();  // the game's table

    // On failure logs one error line ("file:line: what"), keeps what was loaded before and
    // returns false. On success the current language is kept if the new table has it
    // enabled, otherwise it becomes the first enabled language (not remembered).
    bool Load(const std::string& path = AssetPath("l10n/terms.csv"));
    bool LoadText(std::string_view text, std::string_view fileName);
    const std::string& LastError() const { return lastError_; }

    const std::vector<TermLanguage>& Languages() const { return languages_; }  // column order
    const std::string& CurrentLanguageCode() const { return currentCode_; }
    std::string CurrentLanguageName() const;

    // Enabled languages only; false (and nothing changes) for an unknown, disabled or empty
    // one. Listeners run, in the order added, only when the language actually changes.
    bool SetLanguage(std::string_view nameOrCode);
    bool SetLanguageCode(std::string_view code);

    std::string CodeToName(std::string_view code) const;  // "" when the table lacks it
    std::string NameToCode(std::string_view name) const;  // "" when the table lacks it
    bool HasLanguage(std::string_view codeOrName) const;  // enabled or not
    bool IsEnabled(std::string_view codeOrName) const;

    // The text of key in the current language. A key the table lacks gives "" and one
    // warning per key; an empty key gives "" quietly.
    std::string Translate(std::string_view key) const;
    bool HasTerm(std::string_view key) const;

    // Picks and sets the language a run starts in: the remembered one if the table still
    // has it enabled, else the first device language the table has enabled, else the first
    // enabled language. The pick itself isn't remembered, so the game keeps following the
    // device until the player chooses. Returns the code ("" when nothing is loaded).
    std::string ChooseStartLanguage();
    std::string ChooseStartLanguage(const std::vector<std::string>& deviceLocales);

    ListenerId AddLanguageChangedListener(Listener listener);
    void RemoveLanguageChangedListener(ListenerId id);

private:
    bool Adopt(const CsvResult& csv, std::string_view path);
    int FindCode(std::string_view code, bool enabledOnly, bool ignoreRegion) const;
    int FindName(std::string_view name, bool enabledOnly) const;
    int FirstEnabled() const;
    void Apply(int language, bool remember);

    std::vector<TermLanguage> languages_;
    std::unordered_map<std::string, std::vector<std::string>> terms_;  // key -> text per language
    std::string lastError_;
    std::string currentCode_;
    int current_ = -1;
    mutable std::set<std::string, std::less<>> warnedKeys_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace engine
