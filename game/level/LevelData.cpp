/*
 * Answers queries on the level table with LevelData values copied out of its rows. Queries reach
 * the rows through Table(), which asks the store for the table with the expected columns, and
 * FromRow does the copying. Apart from the queries, a data check is registered during static
 * initialisation.
 */
#include "game/level/LevelData.h"

#include <algorithm>

#include "engine/base/DataCheck.h"
#include "engine/data/TableStore.h"

namespace Amberlane::Level {
namespace {

const std::vector<engine::ColumnSpec>& Columns() {
    // Built on first use, so it is ready even during static initialisation. FromRow reads these
    // same names and types, so the two must change together.
    static const std::vector<engine::ColumnSpec> columns = {{"name", engine::ColumnType::String},
                                                            {"Id", engine::ColumnType::Int},
                                                            {"Chapter", engine::ColumnType::Int},
                                                            {"MusicId", engine::ColumnType::String}};
    return columns;
}

const engine::Table& Table() { return engine::TableStore::Get(LevelData::kTableName, Columns()); }

// Exists for its initialiser, which registers the check; the load itself runs only when the check
// is called.
const bool kChecked = [] {
    engine::RegisterDataCheck("data/LevelData.csv",
                              [] { return engine::Table::Load(LevelData::kTableName, Columns()).ok(); });
    return true;
}();

LevelData FromRow(const engine::Row& row) {
    LevelData data;
    data.name = row.GetString("name");
    data.Id = row.GetInt("Id");
    data.Chapter = row.GetInt("Chapter");
    data.MusicId = row.GetString("MusicId");
    return data;
}

}  // namespace

int LevelData::Count() { return int(Table().RowCount()); }

std::optional<LevelData> LevelData::GetRowAt(size_t index) {
    if (auto row = Table().RowAt(index)) return FromRow(*row);
    return std::nullopt;
}

std::optional<LevelData> LevelData::GetRow(std::string_view rowName) {
    if (auto row = Table().RowByName(rowName, "name")) return FromRow(*row);
    return std::nullopt;
}

std::optional<LevelData> LevelData::FindFirst(const Predicate& match) {
    std::optional<LevelData> found;
    const engine::Table& table = Table();
    for (size_t i = 0; i < table.RowCount() && !found; ++i) {
        // RowAt is dereferenced without a test because i stays below RowCount.
        LevelData data = FromRow(*table.RowAt(i));
        if (match(data)) found = std::move(data);
    }
    return found;
}

std::vector<LevelData> LevelData::FindAll(const Predicate& match, const Less& less) {
    std::vector<LevelData> out;
    ForEach([&](const LevelData& data) {
        if (match(data)) out.push_back(data);
    });
    // An empty less tests false and keeps table order. With one that compares Chapter, levels of
    // the same chapter stay in table order.
    if (less) std::stable_sort(out.begin(), out.end(), less);
    return out;
}

void LevelData::ForEach(const std::function<void(const LevelData&)>& visit) {
    // The visitor gets a temporary that dies after the call, so anything kept must be copied, as
    // FindAll does.
    Table().ForEach([&](const engine::Row& row) { visit(FromRow(row)); });
}

}  // namespace Amberlane::Level
