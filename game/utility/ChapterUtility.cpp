#include "game/utility/ChapterUtility.h"

namespace Amberlane::Level {

int ChapterUtility::GetChapterByLevel(int level) {
    if (level >= 1 && level <= 15) return 1;
    if (level >= 16 && level <= 32) return 2;
    if (level >= 33 && level <= 43) return 3;
    if (level >= 44 && level <= 54) return 4;
    return -1;
}

}  // namespace Amberlane::Level
