/*
 * Turns a parsed CSV into a list of languages and a map from key to texts, then answers lookups
 * from both. Adopt fills local tables first and moves them in only once the whole input has
 * passed, then picks a language for the new table. One index addresses languages_ and a key's text
 * vector alike, so current_ means something only for the table it was chosen in. Requests to
 * change language are resolved to such an index by FindName or FindCode and end in Apply, which
 * sets it, stores it if asked and tells the listeners.
 */
#include "engine/data/TermTable.h"

#include "engine/base/DataCheck.h"
#include "engine/base/Log.h"
#include "engine/data/Csv.h"
#include "engine/data/DeviceLocales.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {

// Lower case with '_' as '-', so "zh_TW", "ZH-tw" and "zh-TW" compare equal.
std::string Normalise(std::string_view code) {
    std::string out(code);
    for (char& c : out) {
        // Only ASCII letters change. The bytes of a UTF-8 name such as 繁體中文 lie outside A to Z and
        // pass through untouched.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '_') c = '-';
    }
    return out;
}

// Without a '-' find gives npos and the whole code comes back: "zh-hant-tw" gives "zh", "en" stays
// "en".
std::string PrimaryPart(const std::string& normalised) { return normalised.substr(0, normalised.find('-')); }

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

TermTable& TermTable::Instance() {
    static TermTable table;
    return table;
}

namespace {
const bool kChecked = [] {
    // The check loads into a temporary table, so the game's own table and its current language
    // stay as they are.
    RegisterDataCheck("l10n/terms.csv", [] { return TermTable().Load(); });
    return true;
}();
}  // namespace

bool TermTable::Load(const std::string& path) { return Adopt(ReadCsvFile(path), path); }

bool TermTable::LoadText(std::string_view text, std::string_view fileName) {
    return Adopt(ParseCsv(text, fileName), fileName);
}

bool TermTable::Adopt(const CsvResult& csv, std::string_view path) {
    const std::string file(path);
    auto fail = [&](std::string error) {
        lastError_ = std::move(error);
        LogError("[TermTable] " + lastError_);
        return false;
    };
    if (!csv) return fail(csv.error->ToString());

    const auto& header = csv.table.header;
    if (header[0] != "Key") return fail(file + ":1: first column must be \"Key\", found \"" + header[0] + "\"");
    if (header.size() < 2) return fail(file + ":1: no language columns");

    std::vector<TermLanguage> languages;
    // Column 0 holds the keys, so header column c becomes language c - 1. Messages count columns
    // from 1.
    for (size_t c = 1; c < header.size(); ++c) {
        const std::string code(Trim(header[c]));
        if (code.empty()) return fail(file + ":1: column " + std::to_string(c + 1) + " has no language code");
        for (const auto& other : languages)
            if (Normalise(other.code) == Normalise(code))
                return fail(file + ":1: language \"" + code + "\" appears twice");
        languages.push_back({code, code, true});
    }

    std::unordered_map<std::string, std::vector<std::string>> terms;
    for (size_t r = 0; r < csv.table.rows.size(); ++r) {
        const auto& fields = csv.table.rows[r];
        const std::string line = file + ":" + std::to_string(csv.table.rowLines[r]);
        const std::string& key = fields[0];
        if (key.empty()) continue;  // spacer rows in the spreadsheet
        if (key == kNameRowKey) {
            for (size_t c = 1; c < fields.size(); ++c) {
                const std::string_view name = Trim(fields[c]);
                if (!name.empty()) languages[c - 1].name = std::string(name);
            }
        } else if (key == kEnabledRowKey) {
            for (size_t c = 1; c < fields.size(); ++c) {
                const std::string_view flag = Trim(fields[c]);
                if (flag != "" && flag != "0" && flag != "1")
                    return fail(line + ": " + kEnabledRowKey + " for \"" + languages[c - 1].code + "\" is \"" +
                                std::string(flag) + "\", expected 1 or 0");
                // An empty flag counts as enabled, so a new column works before anyone fills in
                // this row.
                languages[c - 1].enabled = flag != "0";
            }
        } else if (!terms.emplace(key, std::vector<std::string>(fields.begin() + 1, fields.end())).second) {
            LogWarning("[TermTable] " + line + ": key \"" + key + "\" appears again; the first one is used");
        }
    }

    // Every failure has returned by now, so a bad file never leaves half a table behind.
    languages_ = std::move(languages);
    terms_ = std::move(terms);
    lastError_.clear();
    // A key still absent from the new table gets its warning once more.
    warnedKeys_.clear();

    current_ = -1;  // indices into the old table mean nothing now
    // The region must match here: a player on "zh-TW" isn't moved to "zh-CN" by a reload; a
    // missing column leads to the first enabled language instead.
    int keep = currentCode_.empty() ? -1 : FindCode(currentCode_, true, false);
    if (keep < 0) keep = FirstEnabled();
    if (keep < 0) keep = 0;  // nothing enabled: still show some text rather than none
    Apply(keep, false);
    return true;
}

// Tries three passes from strict to loose and returns a column index or -1. With columns "en-GB"
// and "en", a wanted "en-US" fails the first pass and takes "en" in the second; with "en-GB" alone
// the third pass finds it. Column order settles ties.
int TermTable::FindCode(std::string_view code, bool enabledOnly, bool ignoreRegion) const {
    const std::string wanted = Normalise(Trim(code));
    if (wanted.empty()) return -1;
    auto usable = [&](size_t i) { return !enabledOnly || languages_[i].enabled; };
    for (size_t i = 0; i < languages_.size(); ++i)
        if (usable(i) && Normalise(languages_[i].code) == wanted) return static_cast<int>(i);
    if (!ignoreRegion) return -1;
    const std::string primary = PrimaryPart(wanted);
    // "en-US" prefers a plain "en" column over another English region.
    for (size_t i = 0; i < languages_.size(); ++i)
        if (usable(i) && Normalise(languages_[i].code) == primary) return static_cast<int>(i);
    for (size_t i = 0; i < languages_.size(); ++i)
        if (usable(i) && PrimaryPart(Normalise(languages_[i].code)) == primary) return static_cast<int>(i);
    return -1;
}

int TermTable::FindName(std::string_view name, bool enabledOnly) const {
    const std::string wanted = Normalise(Trim(name));
    if (wanted.empty()) return -1;
    for (size_t i = 0; i < languages_.size(); ++i)
        if ((!enabledOnly || languages_[i].enabled) && Normalise(languages_[i].name) == wanted)
            return static_cast<int>(i);
    return -1;
}

int TermTable::FirstEnabled() const {
    for (size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].enabled) return static_cast<int>(i);
    return -1;
}

std::string TermTable::CurrentLanguageName() const { return current_ < 0 ? std::string() : languages_[current_].name; }

void TermTable::Apply(int language, bool remember) {
    const std::string& code = languages_[language].code;
    if (remember) Preferences::Instance().SetString(kPreferenceKey, code);
    // Set even when the code stays the same, because a reload may have moved the column: "en"
    // going from first to second changes current_ from 0 to 1 without any listener running.
    current_ = language;
    if (code == currentCode_) return;
    // Both members are updated before the listeners run, so a listener that calls Translate gets
    // the new language.
    currentCode_ = code;
    // A listener may add or remove listeners: walk a copy, skip any removed meanwhile.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        const bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; });
        if (stillThere) listener(currentCode_);
    }
}

bool TermTable::SetLanguage(std::string_view nameOrCode) {
    // Names go first, so a text that is one column's name and another's code selects the former.
    int language = FindName(nameOrCode, true);
    if (language < 0) language = FindCode(nameOrCode, true, true);
    if (language < 0) return false;
    // What gets remembered is the column's own code: asking for "en-US" with only an "en" column
    // stores "en".
    Apply(language, true);
    return true;
}

bool TermTable::SetLanguageCode(std::string_view code) {
    const int language = FindCode(code, true, true);
    if (language < 0) return false;
    Apply(language, true);
    return true;
}

std::string TermTable::CodeToName(std::string_view code) const {
    const int language = FindCode(code, false, true);
    return language < 0 ? std::string() : languages_[language].name;
}

std::string TermTable::NameToCode(std::string_view name) const {
    const int language = FindName(name, false);
    return language < 0 ? std::string() : languages_[language].code;
}

bool TermTable::HasLanguage(std::string_view codeOrName) const {
    return FindName(codeOrName, false) >= 0 || FindCode(codeOrName, false, true) >= 0;
}

bool TermTable::IsEnabled(std::string_view codeOrName) const {
    // Runs the same two lookups as SetLanguage, so it is true exactly when that call would
    // succeed.
    return FindName(codeOrName, true) >= 0 || FindCode(codeOrName, true, true) >= 0;
}

bool TermTable::HasTerm(std::string_view key) const { return terms_.count(std::string(key)) > 0; }

std::string TermTable::Translate(std::string_view key) const {
    if (key.empty()) return {};
    const auto it = terms_.find(std::string(key));
    // An empty cell is not a missing term: it returns "" without a warning.
    if (it == terms_.end() || current_ < 0) {
        if (warnedKeys_.insert(std::string(key)).second)
            LogWarning("[TermTable] Missing term: " + std::string(key));
        return {};
    }
    return it->second[current_];
}

std::string TermTable::ChooseStartLanguage() { return ChooseStartLanguage(DeviceLocales()); }

std::string TermTable::ChooseStartLanguage(const std::vector<std::string>& deviceLocales) {
    if (languages_.empty()) return {};
    const std::string remembered = Preferences::Instance().GetString(kPreferenceKey);
    // The remembered code came from a column header, so it is matched with its region; device
    // locales below may fall back to another region.
    int language = remembered.empty() ? -1 : FindCode(remembered, true, false);
    for (size_t d = 0; language < 0 && d < deviceLocales.size(); ++d)
        language = FindCode(deviceLocales[d], true, true);
    if (language < 0) language = FirstEnabled();
    if (language < 0) {
        LogWarning("[TermTable] No language is enabled; using " + languages_[0].code);
        language = 0;
    }
    Apply(language, false);
    return currentCode_;
}

TermTable::ListenerId TermTable::AddLanguageChangedListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    // Ids only count up, so an old id can't remove a later listener.
    return nextListener_++;
}

void TermTable::RemoveLanguageChangedListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
