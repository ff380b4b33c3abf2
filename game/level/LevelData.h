#pragma once
// The level table (assets/data/LevelData.csv): one row per level, in ascending id order.
// Rows are read afresh from the table on every query; the table itself is loaded once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Amberlane::Level {

class LevelData {
public:
    std::string name;     // also the level's scene name
    int32_t Id = 0;
    int32_t Chapter = 0;
    std::string MusicId;  // audio id of the level's music; empty for none

    using Predicate = std::function<bool(const LevelData&)>;
    using Less = std::function<bool(const LevelData&, const LevelData&)>;

    static constexpr const char* kTableName = "LevelData";

    static int Count();
    static std::optional<LevelData> GetRowAt(size_t index);
    static std::optional<LevelData> GetRow(std::string_view rowName);
    static std::optional<LevelData> FindFirst(const Predicate& match);
    // Matches in table order, or stably sorted by less when given.
    static std::vector<LevelData> FindAll(const Predicate& match, const Less& less = {});
    static void ForEach(const std::function<void(const LevelData&)>& visit);
};

}  // namespace Amberlane::Level
