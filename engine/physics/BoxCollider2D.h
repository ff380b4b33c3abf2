#pragma once
// A rectangle of `size` (local units) centred on `offset`, turned and scaled with its object.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

    void GetWorldShape(ColliderShape& out) const override;
};

}  // namespace engine
