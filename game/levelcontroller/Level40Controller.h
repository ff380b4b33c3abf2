#pragma once
// Level 40, the lock marks. Each tap on a mark of the lock shows its next sign; when all
// four show the signs on the note, the lock falls open and the lid lifts.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level40Item;

class Level40Controller : public LevelInfomation {
public:
    static constexpr int K_UNLOCK = engine::Animator::StringToHash("UnLock");

    engine::Handle<engine::TweenAnimation> topBoxDoanim;
    engine::Handle<engine::Animator> lockAnim;
    std::vector<int32_t> answer;  // the mark each item must show
    std::vector<engine::Handle<Level40Item>> mark;
    engine::Handle<engine::GameObject> dontTouchWall;

    // Scene handler: after each item's tap.
    void Check();

private:
    bool opened_ = false;
};

}  // namespace Amberlane::Level
