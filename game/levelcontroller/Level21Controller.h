#pragma once
// Level 21, the locked book. The lock's three rings each carry a mark; when a finger lifts
// with the three marks close together, the lock opens. A small book on the shelf can be
// slid to the hand at the edge, which carries it off and shows what lay under it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level21Controller : public LevelInfomation {
public:
    engine::Handle<engine::TweenAnimation> doAnim;
    std::vector<engine::Handle<engine::GameObject>> checkPoint;  // the three marks
    float range = 1;  // world units
    engine::Handle<engine::GameObject> dontTouchWall;
    bool isUnlocked = false;

    void Update() override;

private:
    bool MarksTogether() const;
};

}  // namespace Amberlane::Level
