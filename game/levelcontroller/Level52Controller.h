#pragma once
// Level 52, the parents' bottles: six pieces go into the mother's and the father's bottle,
// three each, every one in its own place. When both bottles are right, their covers close
// and the scene passes the level at the end of that.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level52Bottle;

class Level52Controller : public LevelInfomation {
public:
    static constexpr int kPlacesPerBottle = 3;

    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<Level52Bottle> momBottle, dadBottle;
    engine::Handle<engine::TweenAnimation> doAnim;  // tweens "Bottle" and "Cover"
    bool isCover = false;

    // Scene handler: the bottles' shiver.
    void PlayBottleDoanim();

    void Update() override;
};

}  // namespace Amberlane::Level
