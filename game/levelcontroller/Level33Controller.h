#pragma once
// Level 33, the crank vine. Turning the crank clockwise makes the vine grow out of its pot
// while the camera climbs with it, in three legs; a still or backward crank holds both. When
// the vine has flowered at the top the level is passed.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"
#include "game/levelitem/Level33Pointer.h"

namespace Amberlane::Level {

class Level33Controller : public LevelInfomation {
public:
    engine::Handle<Level33Pointer> lv33Pointer;
    engine::Handle<engine::TweenAnimation> cameraDoanim;  // tweens "S1", "S2", "S3"
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::Animator> VineAnim;
    int32_t status = 1;  // the camera's leg
    bool isDone = false;

    void Update() override;

    // Scene handlers: a camera leg has ended; the vine has grown; the flower opens.
    void OnDoanimtionDone();
    void OnPlayDone();
    void OnPlayPlantBloomAudio();
};

}  // namespace Amberlane::Level
