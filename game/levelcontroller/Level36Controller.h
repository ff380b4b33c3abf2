#pragma once
// Level 36, bees on flowers. A tap on the honey pot sends the bees out; they settle on the
// flowers, five on one, two on another and at most one on each of the rest. The flower with
// five is the one to tap: a bee from it flies into the bottle. Any other flower only ends the
// turn. Six bees in the bottle pass the level.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level36Controller : public LevelInfomation {
public:
    static constexpr int32_t kBottled = 6;  // bees in the bottle to pass
    static constexpr int32_t kRightBees = 5;
    static constexpr int32_t kDecoyBees = 2;

    engine::Handle<engine::Animator> honneyAnim;
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::Collider2D> honnetCollider;
    engine::Handle<engine::GameObject> rightCollider;  // hidden after each success
    engine::Handle<engine::GameObject> bottleBeeSpawnPos;
    engine::Handle<engine::GameObject> bottleBee;  // template: a bee in the bottle
    std::vector<engine::Handle<engine::GameObject>> beeRightPos;  // per flower, where the bottle's bee starts
    engine::Handle<engine::GameObject> beeObj;  // template: the bee flying to the bottle
    std::vector<engine::Handle<engine::GameObject>> bee, beeFollow, beeStand;
    std::vector<engine::Handle<engine::BoxCollider2D>> flowerCollider;
    std::vector<engine::Handle<engine::SpriteRenderer>> flowerRen;
    std::vector<engine::Handle<engine::GameObject>> flowerCutObj;
    std::vector<engine::Handle<engine::TweenAnimation>> beePath;
    int32_t rightFlower = -1;
    int32_t beeCount = 0;
    engine::Handle<engine::GameObject> spaBee;

    // Scene handlers.
    void OnHonneyClick();
    void SetBee();
    void OnFlowerClick(int32_t flowerIndex);

private:
    void SetFlowerColliders(bool on);
    void SetWall(bool on);
    void ResetTurn();
    engine::Sequence BeeToBottle(int32_t flowerIndex);
    engine::Sequence WrongFlower();

    bool isFlying_ = false;  // the bees are out of the pot, not yet settled
};

}  // namespace Amberlane::Level
