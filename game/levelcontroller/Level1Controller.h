#pragma once
// Level 1, the tadpole: three taps, three growth steps, and the tadpole leaves the pond as
// the sun. Taps count at most once a second, while the step's animation plays.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level1Controller : public LevelInfomation {
public:
    static constexpr int K_STATUS = engine::Animator::StringToHash("Status");

    engine::Handle<engine::Animator> tadpoleAnim;
    std::vector<engine::Handle<engine::GameObject>> hideObj;
    engine::Handle<engine::GameObject> bigSun;
    engine::Handle<engine::TweenAnimation> doAnim;
    bool isPlaying = false;
    bool isPass = false;
    int32_t state = 0;  // growth steps taken, 0 to 3

    // Scene handlers.
    void OnTadpoleClick();
    void ChangeTadpoleSprite();

private:
    engine::Sequence WaitThenReset();
    void ResetTadpoleStatus();
    void TadpoleFinish();
};

}  // namespace Amberlane::Level
