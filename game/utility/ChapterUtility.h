#pragma once
// The chapter of a level id, over the chapter ranges of game/level/Chapters.h.
namespace Amberlane::Level {

class ChapterUtility {
public:
    ChapterUtility() = delete;
    // 1..15 -> 1, 16..32 -> 2, 33..43 -> 3, 44..54 -> 4, anything else -> -1.
    static int GetChapterByLevel(int level);
};

}  // namespace Amberlane::Level
