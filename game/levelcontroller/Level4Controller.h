#pragma once
// Level 4, the double baby: a stroke across the join splits the babies and pushes them
// apart. The cut follows the cut handle's rules: the stroke goes down on one baby zone and
// up on the other; anything else clears it, and a touch on the background starts over.
// Each zone switches itself off as it is pressed (scene wiring), so a plain tap lifts on
// the background and cuts nothing.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level4Controller : public LevelInfomation {
public:
    std::vector<engine::Handle<engine::Collider2D>> babysCollider;
    engine::Handle<engine::GameObject> doubleBaby;
    engine::Handle<engine::GameObject> baby_L;
    engine::Handle<engine::GameObject> baby_R;
    engine::Vec2 force_L;  // newtons, once
    engine::Vec2 force_R;
    engine::Handle<engine::TweenAnimation> groundDoanim;
    bool topColliderClick = false;     // the stroke went down on a baby zone
    bool bottomColliderClick = false;  // ... and came up on one

    // Scene handlers, from the Clicked events of the baby zones and the background.
    void OnTouchColliderClickDown();
    void OnTouchColliderClickUp();
    void OnBackGroundColliderClick();

private:
    void Check();
    void OnPushBabys();
};

}  // namespace Amberlane::Level
