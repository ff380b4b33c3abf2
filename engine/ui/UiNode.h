#pragma once
// One element of a canvas as laid out: its rect in its own layout space (reference pixels)
// and how that space maps to the screen (pixels, origin lower left). Scaling an element
// scales its whole subtree about the element's pivot, so a space is an offset and a scale.
#include <algorithm>

#include "engine/base/Math.h"

namespace engine {

struct UiNode {
    Rect rect;            // reference pixels in this node's space
    Vec2 offset;          // screen = offset + point * scale
    Vec2 scale{1, 1};

    Vec2 ToScreen(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    Vec2 ToLocal(Vec2 screen) const {
        return {scale.x != 0 ? (screen.x - offset.x) / scale.x : 0.f,
                scale.y != 0 ? (screen.y - offset.y) / scale.y : 0.f};
    }
    // A mirrored element still covers an ordinary rect on screen.
    Rect ScreenRect() const {
        const Vec2 a = ToScreen({rect.x, rect.y}), b = ToScreen({rect.x + rect.w, rect.y + rect.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace engine
