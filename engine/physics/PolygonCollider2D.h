#pragma once
// A simple polygon through `points` (local units, shifted by `offset`). Concave outlines and
// outlines of more than eight corners are split into triangles for the simulation; queries
// test the outline itself.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void GetWorldShape(ColliderShape& out) const override;
};

}  // namespace engine
