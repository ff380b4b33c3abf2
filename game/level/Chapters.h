#pragma once
// The chapters of the gallery, written once: where each begins and ends, the comic after it,
// and the levels outside the gallery (the prologue before it, the epilogue after it).
namespace Amberlane::Level::Chapters {

struct Range {
    int first;
    int last;
};

inline constexpr int kCount = 4;
inline constexpr Range kRanges[kCount] = {{1, 15}, {16, 32}, {33, 43}, {44, 53}};
inline constexpr int kPrologue = 0;
inline constexpr int kLastPainting = kRanges[kCount - 1].last;
inline constexpr int kEpilogue = kLastPainting + 1;  // counted in the last chapter

// 1..kCount, or -1 outside the gallery and the epilogue.
constexpr int ChapterOf(int level) {
    for (int c = 0; c < kCount; ++c)
        if (level >= kRanges[c].first && level <= kRanges[c].last) return c + 1;
    return level == kEpilogue ? kCount : -1;
}
constexpr bool IsChapterOpener(int level) {
    const int c = ChapterOf(level);
    return c > 0 && level == kRanges[c - 1].first;
}
// The last level of a chapter with another after it: its first pass opens the next chapter.
constexpr bool IsChapterEnd(int level) {
    const int c = ChapterOf(level);
    return c > 0 && c < kCount && level == kRanges[c - 1].last;
}
// The comic that follows a level (the chapter's number after its last level), 0 for none.
constexpr int ComicAfter(int level) {
    const int c = ChapterOf(level);
    return c > 0 && level == kRanges[c - 1].last ? c : 0;
}

}  // namespace Amberlane::Level::Chapters
