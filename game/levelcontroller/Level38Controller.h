#pragma once
// Level 38, the fern. The hand shakes the fern left and right until every spore has fallen;
// then the hand withdraws and a cloud of big spores drifts up.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level38Controller : public LevelInfomation {
public:
    engine::Event<> OnSeedOutComplete;
    engine::Vec2 rangeX;  // x from rangeX.x to rangeX.y
    engine::Vec2 rangeY;  // y from rangeY.x to rangeY.y
    engine::Handle<engine::GameObject> bigSeed;
    int32_t bigSeedCount = 0;
    engine::Handle<engine::Collider2D> handCollider;

    // Scene handler: after the hand has withdrawn.
    void OnInstantiateBigSeed();

private:
    engine::Sequence MakeBigSeeds();
    bool bigSeedsStarted_ = false;
};

}  // namespace Amberlane::Level
