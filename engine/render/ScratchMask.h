#pragma once
// The erase mask of a scratch surface: a grid over the surface, row 0 at the bottom;
// 255 = covered, 0 = erased. Kept on the CPU so the erased fraction is exact.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct CellRect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    bool empty() const { return x1 < x0 || y1 < y0; }
};

class ScratchMask {
public:
    void Resize(int columns, int rows);  // everything covered
    void Clear();                        // everything covered again
    // Erases the cells whose centres lie within `radius` of the segment a-b. Points and radius
    // are in surface units from the lower-left corner; `extent` is the surface's size in them.
    // Returns whether any cell changed.
    bool EraseSegment(Vec2 a, Vec2 b, float radius, Vec2 extent);
    // Which cells count towards the fraction (non-zero = counts); empty = all of them.
    void SetCounted(std::vector<uint8_t> counted);

    float erasedFraction() const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    uint8_t At(int x, int y) const { return cells_[size_t(y) * size_t(columns_) + size_t(x)]; }
    // Cells changed since the last call (empty when none).
    CellRect TakeDirty();

private:
    bool Counted(size_t i) const { return counted_.empty() || counted_[i]; }
    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> cells_;
    std::vector<uint8_t> counted_;
    int countedTotal_ = 0;
    int erasedCounted_ = 0;
    CellRect dirty_;
};

}  // namespace engine
