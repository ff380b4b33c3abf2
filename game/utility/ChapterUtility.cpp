/*
 * Passes the level id straight to the chapter table's lookup.
 */
#include "game/utility/ChapterUtility.h"

#include "game/level/Chapters.h"

namespace Amberlane::Level {

int ChapterUtility::GetChapterByLevel(int level) { return Chapters::ChapterOf(level); }

}  // namespace Amberlane::Level
