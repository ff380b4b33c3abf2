#pragma once
// Level 3, the two V shapes: pull one to the left and one to the right, each past its line.
// The shapes drag on x; this keeps them inside their bounds and watches for both lines.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level3Controller : public LevelInfomation {
public:
    engine::Handle<engine::GameObject> leftV;
    engine::Handle<engine::GameObject> rightV;
    std::vector<engine::Handle<engine::Collider2D>> vCollider;
    engine::Vec2 leftVBoundary;   // world x: (max, min)
    engine::Vec2 rightVBoundary;  // world x: (min, max)
    float leftVPass = 0;          // world x the left shape must go below
    float rightVPass = 0;         // world x the right shape must go above
    bool justSetOncePass = false;

    void Update() override;
};

}  // namespace Amberlane::Level
