#pragma once
// Level 18, cutting hearts. Each cut stroke across the folded strip cuts one heart; the cut
// zones then move one heart to the right and wait for the next stroke. Six hearts make the
// chain, and the picture changes to the chain hung up; the scene then passes the level.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/function/CutHadle.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level18Controller : public LevelInfomation {
public:
    static constexpr int32_t kHearts = 6;
    static constexpr float kHeartSpacing = 0.5f;  // world units between two hearts

    int32_t status = 0;  // hearts cut
    engine::Handle<engine::GameObject> ground1, ground2;
    std::vector<engine::Handle<engine::GameObject>> heart;        // the heart to cut at each step, 7 entries
    std::vector<engine::Handle<engine::GameObject>> heart_Sheet;  // what each cut leaves
    engine::Handle<Function::CutHadle> cutHadle;
    engine::Handle<engine::TweenAnimation> blackScreenDoanim;

    // Scene handlers: the cut handle's OnCut, and the transition.
    void Cut();
    void ChangeGround();
};

}  // namespace Amberlane::Level
