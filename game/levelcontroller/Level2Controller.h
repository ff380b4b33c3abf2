#pragma once
// Level 2, the baby and the connector: plug the connector into the baby's tummy.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level2Controller : public LevelInfomation {
public:
    engine::Handle<engine::Animator> animBaby;
    engine::Handle<engine::GameObject> tummy;
    engine::Handle<engine::GameObject> connector;
    float passDiatance = 0.2f;  // world units, tummy to connector
    engine::Handle<engine::GameObject> dontTouchWall;

    // Scene handler, from the connector's drag.
    void OnCheckDistance();
};

}  // namespace Amberlane::Level
