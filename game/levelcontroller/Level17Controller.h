#pragma once
// Level 17, the fish and the caves. Stage 1: six fish stuck in the rock are dragged out
// sideways, one by one, and fly off; the sixth opens the mouth, which leads on. Stage 2:
// each tap on a cave sweeps the mask into it; the caves must be taken in a fixed order, and
// a wrong one starts the order again. The last right cave passes the level.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level17Controller : public LevelInfomation {
public:
    static constexpr int kFish = 6;

    engine::Handle<engine::GameObject> ground1, ground2, backButton;
    engine::Handle<engine::TweenAnimation> blackScreenAnim;
    engine::Handle<engine::GameObject> openMouth, closeMouth;
    engine::Handle<engine::GameObject> holeMask;
    engine::Handle<engine::TweenAnimation> holeMaskAnim;
    engine::Vec3 leftPos, rightPos;  // world positions of the mask in each cave
    engine::Handle<engine::Collider2D> leftHoleCollider, rightHoleCollider;
    std::vector<int32_t> passOrder;  // 0 left, 1 right
    std::vector<engine::Handle<engine::GameObject>> hole;  // progress images, one more than passOrder
    int32_t currentHoleStatus = 0;
    int32_t currentTap = 0;
    int32_t groundStatus = 1;
    int32_t fishCount = 0;
    bool onceClick = false;

    // Scene handlers.
    void OnLeftHole() { EnterHole(0); }
    void OnRightHole() { EnterHole(1); }
    void OnHoleMaskComplete();
    void OnHoleMaskRewind();
    void OnNextGround() { MoveGround(+1); }
    void OnBackGround() { MoveGround(-1); }
    void OnBlackScreenStep();

    // A fish came out.
    void OnFishDie();

private:
    void EnterHole(int32_t side);
    void MoveGround(int32_t step);
    void ResetHoles();
    void SetHoleCollidersEnabled(bool on);
    void SetHole(size_t index, bool on);

    bool passed_ = false;  // the last cave was right; the caves take no more taps
};

}  // namespace Amberlane::Level
