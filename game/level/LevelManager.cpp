/*
 * Each query goes back to the level table when it is called, and no result is kept between calls.
 * The chapter queries share RowsOfChapter, which asks for the rows in Id order, and index,
 * minimum, maximum and last passed all rely on that order. Only the last-passed query also reads
 * the player's progress, from SaveController.
 */
#include "game/level/LevelManager.h"

#include <algorithm>

#include "game/controller/SaveController.h"

namespace Amberlane::Level {
namespace {

bool ById(const LevelData& a, const LevelData& b) { return a.Id < b.Id; }

std::vector<LevelData> RowsOfChapter(int chapter) {
    return LevelData::FindAll([chapter](const LevelData& row) { return row.Chapter == chapter; }, ById);
}

std::optional<LevelData> RowById(int id) {
    return LevelData::FindFirst([id](const LevelData& row) { return row.Id == id; });
}

// Zero-based position, not the id: in rows with ids 4, 5 and 7, id 7 gives 2.
int IndexIn(const std::vector<LevelData>& rows, int id) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Id == id) return int(i);
    return -1;
}

}  // namespace

int LevelManager::AllLevelCount() { return LevelData::Count(); }

std::string LevelManager::GetSceneName(int id) {
    auto row = RowById(id);
    return row ? row->name : std::string();
}

std::optional<RuntimeLevelData> LevelManager::GetRuntimeLevelData(std::string_view sceneName) {
    auto row = LevelData::GetRow(sceneName);
    if (!row) return std::nullopt;
    // Must be worked out before the next line moves the row away, since it reads the row's Chapter
    // and Id.
    const int index = IndexIn(RowsOfChapter(row->Chapter), row->Id);
    return RuntimeLevelData(std::move(*row), index);
}

int LevelManager::GetLevelIndexInChapter(int id) {
    auto row = RowById(id);
    if (!row) return -1;
    return IndexIn(RowsOfChapter(row->Chapter), id);
}

int LevelManager::GetLevelCountInChapter(int targetChapter) { return int(RowsOfChapter(targetChapter).size()); }

int LevelManager::GetMinLevelIdInChapter(int targetChapter) {
    auto rows = RowsOfChapter(targetChapter);
    return rows.empty() ? -1 : rows.front().Id;
}

int LevelManager::GetMaxLevelIdInChapter(int targetChapter) {
    auto rows = RowsOfChapter(targetChapter);
    return rows.empty() ? -1 : rows.back().Id;
}

int LevelManager::GetLastPassedLevelIdInChapter(int targetChapter) {
    const auto rows = RowsOfChapter(targetChapter);
    const auto& progress = Controller::SaveController::instance();
    // Going from the highest id down makes the first hit the furthest one, and gaps do not matter:
    // with 1 and 3 passed out of 1, 2, 3 the answer is 3.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (progress.GetPassState(it->Id)) return it->Id;
    return 0;
}

std::string LevelManager::GetBackgroundMusicId(int id) {
    auto row = RowById(id);
    return row ? row->MusicId : std::string();
}

std::vector<int> LevelManager::GetAllLevelIds() {
    std::vector<int> ids;
    LevelData::ForEach([&](const LevelData& row) { ids.push_back(row.Id); });
    return ids;
}

}  // namespace Amberlane::Level
