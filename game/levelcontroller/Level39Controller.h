#pragma once
// Level 39, the rainbow mouth. Holding the mouth pushes a rainbow out; let go while its tip
// is under the next closed eye and that eye opens. Four eyes, left to right.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level39Eye;

class Level39Controller : public LevelInfomation {
public:
    static constexpr float kOutX = 13.26f;  // the mask's local x with the rainbow all out

    std::vector<engine::Handle<Level39Eye>> eyes;
    std::vector<engine::Vec2> itemDistance;  // per eye: the open interval of the mask's local x
    engine::Handle<engine::GameObject> rainbowMask;
    engine::Handle<engine::Collider2D> mouthCollider;
    engine::Handle<engine::TweenAnimation> rainbowInside;
    int32_t status = 0;  // eyes opened
    bool isPass = false;
    bool isPress = false;

    // Scene handlers: the mouth's press and release.
    void OnMouthPress();
    void OnMouthClickUp();

private:
    void OnRainbowBack();
};

}  // namespace Amberlane::Level
