#pragma once
// Outline maths shared by the colliders: winding, point tests, segment hits and splitting a
// simple polygon into triangles (Box2D takes convex pieces of at most eight corners).
#include <array>
#include <cstddef>
#include <vector>

#include "engine/base/Math.h"

namespace engine::polygon {

using Triangle = std::array<Vec2, 3>;

float SignedArea(const Vec2* points, size_t count);  // positive when counter-clockwise
bool IsConvex(const Vec2* points, size_t count);
bool IsSimple(const Vec2* points, size_t count);  // no two edges cross
// Inside or on the outline (even-odd rule, so a concave outline is exact).
bool Contains(const Vec2* points, size_t count, Vec2 p);
// First crossing of the segment a->b with the outline as a fraction of the segment, or -1.
float SegmentHit(const Vec2* points, size_t count, Vec2 a, Vec2 b);
// Ear clipping of a simple counter-clockwise outline; slivers are left out.
void Triangulate(const std::vector<Vec2>& outline, std::vector<Triangle>& out);

}  // namespace engine::polygon
