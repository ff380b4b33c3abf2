#pragma once
// Level 47, eyes on the shells. The eyes look at one of five shells; a tap on that shell
// opens it and the eyes move on to another. A tap on any other shell closes them all and
// the eyes start a new order. All five open passes the level.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level47Controller : public LevelInfomation {
public:
    static constexpr int K_IS_OPEN = engine::Animator::StringToHash("IsOpen");
    static constexpr int kShells = 5;

    engine::Handle<engine::GameObject> passWall;
    std::vector<engine::Vec3> eyeRotateArray;  // degrees; z is where both eyes turn for shell k
    std::vector<engine::Handle<engine::Animator>> nautilusAnim;
    std::vector<engine::Handle<engine::Collider2D>> nautilusCollider;
    engine::Handle<engine::GameObject> eyeLeft, eyeRight;
    std::vector<int32_t> temp;  // shells not yet opened
    int32_t clickNumber = 0;    // the shell looked at

    void Start() override;

    // Scene handler: the tap on shell `no`.
    void OnAnimalClick(int no);

private:
    void RefillShells();
    void LookAtNextShell();
    void SetShell(int no, bool open);
};

}  // namespace Amberlane::Level
