#pragma once
// Level 52's bottles and pieces. Each bottle has three places, each named after the piece
// that belongs there; a piece dropped on a bottle takes its own place when that is free,
// else the first free one (which does not count). Tapping a bottle takes a piece back out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/Drag.h"

namespace Amberlane::Level {

class Level52Item;

class Level52Bottle : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> itemPlace;  // free while it has no child
    engine::Handle<engine::GameObject> bottleTop, bottleTopStand;  // the mouth, the point just above it
    int32_t placeStatus = -1;  // pieces in the bottle, minus one

    // Pieces in their own places.
    int32_t status() const { return status_; }

    // The place a piece with this name goes to, counted as taken; null when the bottle is full.
    engine::GameObject* GetPlace(const std::string& itemName);
    // Scene handler: the piece in the lowest filled place comes back out.
    void RemovePlace();

private:
    int32_t status_ = 0;
};

class Level52Item : public engine::Component {
public:
    engine::Handle<Level52Bottle> momBottle, dadBottle;
    float moveToBottleTopTime = 1;     // seconds
    float moveToBottleBottomTime = 1;  // seconds
    engine::Handle<engine::SpriteRenderer> ren;
    engine::Handle<Function::Drag> drag;
    engine::Handle<engine::BoxCollider2D> itemCollider;
    engine::Handle<engine::GameObject> bottleTop, bottleTopStand;  // of the bottle it went into
    engine::Handle<engine::GameObject> place;                     // the place it was last given
    engine::Vec3 standPos;
    int32_t sortingOrder = 0;

    static constexpr int32_t kLooseOrder = 11;

    // The drop target under the finger at release.
    void OnGetHitInfo(engine::GameObject* hit);
    // Back out of its bottle onto its standing place.
    void TakeOut();

    void Start() override;

private:
    void GoInto(Level52Bottle& bottle);
    engine::Sequence FallToPlace(bool ownPlace);
    void BackToStand();

    engine::Handle<engine::GameObject> standParent_;  // where it lies among the other pieces
};

}  // namespace Amberlane::Level
