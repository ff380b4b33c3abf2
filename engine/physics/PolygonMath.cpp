/*
 * Answers geometric questions about closed outlines, given as corners with an implied edge from
 * last to first. Nearly everything rests on the sign of Cross, which tells the side of a line a
 * point lies on. The functions keep no state, and Triangulate alone depends on the winding.
 */
#include "engine/physics/PolygonMath.h"

#include <cmath>

namespace engine::polygon {

namespace {
// Twice the signed area of triangle abc: positive when c lies left of a->b, so at a left turn.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    constexpr float kEps = 1e-6f;
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.Dot(ab);
    // An edge with no length has no direction to project on and would divide by zero below, so it
    // is tested as a point.
    if (len2 < kEps * kEps) return (p - a).Length() <= kEps;
    const float t = ap.Dot(ab) / len2;
    if (t < 0 || t > 1) return false;
    // The tolerance grows with the edge, as rounding does: an edge 3 long allows 4e-6.
    return (a + ab * t - p).Length() <= kEps * (1.f + std::sqrt(len2));
}

// Expects a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

// Shoelace sum: the unit square from the origin adds 0 + 1 + 1 + 0 and gives 1. With no points the
// loop never runs, so the modulo never sees zero.
float SignedArea(const Vec2* points, size_t count) {
    float twice = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Accepts either winding, as long as the corners that turn all turn the same way. Straight corners
// are skipped, and an outline with nothing but those is not convex.
bool IsConvex(const Vec2* points, size_t count) {
    if (count < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < count; ++i) {
        const float c = Cross(points[i], points[(i + 1) % count], points[(i + 2) % count]);
        if (std::fabs(c) < 1e-9f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

bool IsSimple(const Vec2* points, size_t count) {
    auto crosses = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        // The signs are strict, so edges that merely touch or lie along each other don't count as
        // crossing.
        const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1) continue;  // neighbours through the closing edge
            if (crosses(points[i], points[(i + 1) % count], points[j], points[(j + 1) % count])) return false;
        }
    return true;
}

bool Contains(const Vec2* points, size_t count, Vec2 p) {
    if (count < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vec2 a = points[i], b = points[j];
        if (OnSegment(a, b, p)) return true;
        // Counting one end of the edge and not the other makes a ray through a corner flip once,
        // not twice. It also skips level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float SegmentHit(const Vec2* points, size_t count, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    float best = -1;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = points[i], q = points[(i + 1) % count];
        const Vec2 e = q - p;
        const float denom = d.x * e.y - d.y * e.x;
        if (std::fabs(denom) < 1e-12f) continue;  // parallel: the neighbouring edges catch it
        const Vec2 ap = p - a;
        // Solves a + d*t = p + e*u. From (-2, 0) to (2, 0) the default collider square is met at x
        // = -0.5, so t = 1.5 / 4 = 0.375.
        const float t = (ap.x * e.y - ap.y * e.x) / denom;
        const float u = (ap.x * d.y - ap.y * d.x) / denom;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1 && (best < 0 || t < best)) best = t;
    }
    return best;
}

void Triangulate(const std::vector<Vec2>& outline, std::vector<Triangle>& out) {
    out.clear();
    std::vector<Vec2> ring = outline;
    // Each pass removes one corner or ends the loop. A square loses one ear, and the triangle left
    // over is added at the end: two triangles.
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            const float turn = Cross(a, b, c);
            if (turn <= 1e-9f) {
                if (std::fabs(turn) <= 1e-9f) {  // a straight corner adds nothing: drop it
                    ring.erase(ring.begin() + long(i));
                    clipped = true;
                    // The erase has shifted the corners and made n stale, so the search starts
                    // over.
                    break;
                }
                continue;  // reflex corner
            }
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (InTriangle(a, b, c, ring[k])) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-crossing outline: keep the pieces found so far
    }
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 1e-9f) out.push_back({ring[0], ring[1], ring[2]});
}

}  // namespace engine::polygon
