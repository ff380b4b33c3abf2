#pragma once
// Level 35, rabbits. Seven flowers grow over a row of burrows, and a painted sign shows the
// order of their colours. Each flower tapped in that order brings the next rabbit up onto
// its stone; a wrong one sends every rabbit back down and the row starts over. With the
// whole row up, night falls over the field and the rabbits sit under the moon.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"
#include "game/levelitem/Level35Rabbit.h"

namespace Amberlane::Level {

class Level35Controller : public LevelInfomation {
public:
    static constexpr int32_t kRow = 7;

    engine::Handle<engine::TweenAnimation> maskDoanim;
    std::vector<engine::Handle<engine::BoxCollider2D>> itemCollider;  // the tap targets
    std::vector<engine::Handle<Level35Rabbit>> rabbit;
    std::vector<engine::Handle<engine::GameObject>> stone;
    engine::Handle<engine::GameObject> ground1, ground2;
    std::vector<int32_t> answer;  // the target numbers, in order
    int32_t status = 0;           // correct taps so far

    // Scene handlers: a target's tap with its number; the mask has closed.
    void OnRabbitClick(int32_t rabbitIndex);
    void MaskComplete();

private:
    engine::Sequence ShowStoneNextFrame(int32_t index);
    engine::Sequence CloseTheMask();
    engine::Sequence NightFalls();
    void HideFallenStones();

    bool isMaskDone_ = false;
};

}  // namespace Amberlane::Level
