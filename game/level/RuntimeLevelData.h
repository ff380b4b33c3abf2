#pragma once
// A level's row together with its position in its chapter (the gallery's picture index).
#include <cstdint>

#include "game/level/LevelData.h"

namespace Amberlane::Level {

class RuntimeLevelData {
public:
    RuntimeLevelData(Level::LevelData row, int32_t indexInChapter)
        : row_(std::move(row)), indexInChapter_(indexInChapter) {}

    const Level::LevelData& LevelData() const { return row_; }
    int32_t LevelIndexInChapter() const { return indexInChapter_; }

private:
    Level::LevelData row_;
    int32_t indexInChapter_;
};

}  // namespace Amberlane::Level
