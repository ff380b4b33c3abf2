#pragma once
// Level 41, six fish catching balls. The current fish's ball keeps passing it on a loop; a
// tap while the ball is in the fish's reach catches it and the next fish's ball starts. A
// mistimed tap after a catch starts the row over. The sixth catch passes the level.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level41Fish;
class Level41Ball;

class Level41Controller : public LevelInfomation {
public:
    std::vector<engine::Handle<Level41Fish>> lv41Fish;
    std::vector<engine::Handle<Level41Ball>> lv41Ball;        // entry i: the ball of fish i
    std::vector<engine::Handle<engine::Collider2D>> fishCollider;  // entry i: the tap collider of fish i
    int32_t status = 0;  // catches so far: the index of the current fish

    void Start() override;

    void AddStatus();
    void OnPass();
    void OnSetBall();
    void OnRestart();

private:
    Level41Ball* Ball(int i) const;
    void SetFishCollider(int i, bool on);
    bool passed_ = false;
};

}  // namespace Amberlane::Level
