#pragma once
// A circle of `radius` (local units) around `offset`. Under uneven scale it takes the larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    void GetWorldShape(ColliderShape& out) const override;
};

}  // namespace engine
