#pragma once
// Every question the game asks about levels, answered from the level table. Nothing fails:
// a missing level gives -1, 0, "" or nothing, as each query says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/RuntimeLevelData.h"

namespace Amberlane::Level {

class LevelManager {
public:
    LevelManager() = delete;

    static constexpr const char* LOC_KEY_TITLE_PREFIX = "Level/Title_";
    static constexpr const char* LOC_KEY_NARRATIVE_PREFIX = "Level/Narrative_";

    static int AllLevelCount();
    static std::string GetSceneName(int id);                                      // "" when none
    static std::optional<RuntimeLevelData> GetRuntimeLevelData(std::string_view sceneName);
    static int GetLevelIndexInChapter(int id);                                    // -1 when none
    static int GetLevelCountInChapter(int targetChapter);                         // 0 when none
    static int GetMinLevelIdInChapter(int targetChapter);                         // -1 when none
    static int GetMaxLevelIdInChapter(int targetChapter);                         // -1 when none
    static int GetLastPassedLevelIdInChapter(int targetChapter);                  // 0 when none
    static std::string GetBackgroundMusicId(int id);                              // "" when none
    static std::vector<int> GetAllLevelIds();
};

}  // namespace Amberlane::Level
