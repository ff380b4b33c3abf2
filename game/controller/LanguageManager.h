#pragma once
// The game's face of the term table: the current language, translations, changing the
// language (with its notification and its analytics report) and the keys code builds.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/controller/Language.h"

namespace engine {
class TermTable;
}

namespace Amberlane::Controller {

class LanguageManager {
public:
    LanguageManager() = delete;

    static constexpr const char* K_LEVEL_TITLE_PREFIX = "Level/Title_";
    static constexpr const char* K_LEVEL_NARRATIVE_PREFIX = "Level/Narrative_";
    static constexpr const char* K_CHAPTER_LABEL_PREFIX = "Chapter/Label_";
    static constexpr const char* K_CHAPTER_NAME_PREFIX = "Chapter/Name_";

    // The table's current code as a Language; English for a code that isn't one of ours.
    static Amberlane::Language Language();
    // The table's current language code, e.g. "pt-BR".
    static const std::string& CurrentLanguageCode();
    // "" for an empty key (the table isn't asked); otherwise the key's text now.
    static std::string GetTranslation(std::string_view key);
    // Switches to an enabled language of the table named by its exact code, raises
    // EventLanguageChanged and reports the change; anything else is ignored.
    static void SetLanguageCode(std::string_view languageCode);
    // Raised inside SetLanguageCode, listeners in the order they were added.
    static engine::Event<>& EventLanguageChanged();

    static std::string LevelTitleKey(int levelId);      // "Level/Title_12"
    static std::string LevelNarrativeKey(int levelId);  // "Level/Narrative_12"
    static std::string ChapterLabelKey(int chapter);    // "Chapter/Label_1"
    static std::string ChapterNameKey(int chapter);     // "Chapter/Name_1"

    // The exact, case-sensitive code map; English when the code isn't there.
    static Amberlane::Language ConvertToLanguage(std::string_view languageCode);

private:
    // The game's table, read from the assets the first time anyone asks if nobody loaded it.
    static engine::TermTable& Table();
};

}  // namespace Amberlane::Controller
