/*
 * Keeps a grid of byte cells, 255 when intact and 0 once erased, and rubs out those a thick stroke
 * covers. Erasing updates two results as it goes: a running count behind the erased fraction, and
 * a dirty rectangle that gathers changes until it is taken. Resize has to come before erasing or
 * setting which cells count.
 */
#include "engine/render/ScratchMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bounds are inclusive, so a single cell is passed as x, y, x, y.
void Grow(CellRect& r, int x0, int y0, int x1, int y1) {
    if (r.empty()) {
        r = {x0, y0, x1, y1};
        return;
    }
    r = {std::min(r.x0, x0), std::min(r.y0, y0), std::max(r.x1, x1), std::max(r.y1, y1)};
}

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.Dot(ab);
    // Clamping keeps the nearest point on the segment; a zero-length one becomes a dot at a.
    const float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.f, 1.f) : 0.f;
    const Vec2 d = p - (a + ab * t);
    return d.Dot(d);
}
}  // namespace

void ScratchMask::Resize(int columns, int rows) {
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    // The old selection indexes the old grid, so it goes before Clear recounts; Clear alone keeps
    // it.
    counted_.clear();
    Clear();
}

void ScratchMask::Clear() {
    cells_.assign(size_t(columns_) * size_t(rows_), 255);
    countedTotal_ = 0;
    for (size_t i = 0; i < cells_.size(); ++i) countedTotal_ += Counted(i) ? 1 : 0;
    erasedCounted_ = 0;
    dirty_ = {0, 0, columns_ - 1, rows_ - 1};
}

void ScratchMask::SetCounted(std::vector<uint8_t> counted) {
    if (counted.size() != cells_.size() || std::none_of(counted.begin(), counted.end(), [](uint8_t c) { return c; }))
        counted.clear();  // a wrong size or nothing to count: count every cell
    counted_ = std::move(counted);
    // Recounted from the cells, so the selection may change after some are erased.
    countedTotal_ = erasedCounted_ = 0;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (Counted(i)) {
            ++countedTotal_;
            erasedCounted_ += cells_[i] == 0 ? 1 : 0;
        }
}

bool ScratchMask::EraseSegment(Vec2 a, Vec2 b, float radius, Vec2 extent) {
    if (cells_.empty() || radius <= 0 || extent.x <= 0 || extent.y <= 0) return false;
    const float cw = extent.x / float(columns_), ch = extent.y / float(rows_);
    // With 10-unit cells, a dot at (50, 50) and radius 10 scans columns 4 to 6, but erases only
    // centres 45 and 55.
    const int x0 = std::max(0, int(std::floor((std::min(a.x, b.x) - radius) / cw))),
              x1 = std::min(columns_ - 1, int(std::floor((std::max(a.x, b.x) + radius) / cw)));
    const int y0 = std::max(0, int(std::floor((std::min(a.y, b.y) - radius) / ch))),
              y1 = std::min(rows_ - 1, int(std::floor((std::max(a.y, b.y) + radius) / ch)));
    const float r2 = radius * radius;
    bool changed = false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t i = size_t(y) * size_t(columns_) + size_t(x);
            // Skipping erased cells stops overlapping strokes from counting them twice.
            if (cells_[i] == 0) continue;
            const Vec2 centre{(float(x) + 0.5f) * cw, (float(y) + 0.5f) * ch};
            if (SegmentDistanceSq(centre, a, b) > r2) continue;
            cells_[i] = 0;
            erasedCounted_ += Counted(i) ? 1 : 0;
            Grow(dirty_, x, y, x, y);
            changed = true;
        }
    return changed;
}

float ScratchMask::erasedFraction() const {
    return countedTotal_ > 0 ? float(erasedCounted_) / float(countedTotal_) : 0.f;
}

CellRect ScratchMask::TakeDirty() {
    CellRect r = dirty_;
    dirty_ = {};
    return r;
}

}  // namespace engine
