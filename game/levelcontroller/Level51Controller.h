#pragma once
// Level 51, flowers, flame and stirring stick, over three grounds joined by a curtain. First
// the flowers are gathered into the basket. Then the big flower is held over the candle in
// short bursts until it has burnt down to a small one, and the stick stirs the bowl until the
// small flower has grown. The third ground ends the level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level51Flower;

class Level51Controller : public LevelInfomation {
public:
    engine::Handle<engine::GameObject> ground1, ground2, ground3;
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::GameObject> detectCollider;  // placed under each new touch
    std::vector<engine::Handle<engine::GameObject>> basketFlower;  // one per flower to gather
    engine::Handle<engine::TweenAnimation> transitionDoanim;
    int32_t status = 1;  // the ground the next transition reaches
    int32_t basketFlowerIndex = 0;
    bool isPass = false;
    engine::Handle<engine::Camera> cam;
    std::vector<engine::Handle<Level51Flower>> clickflowerList;  // carried now

    // Scene handlers.
    void ColliderClick(const std::string& clickName);
    void PlayTransitionAnimation();
    void OnTransitionGround();
    void OnTransitionDone();
    void OnGround2Done();

    // A flower under the finger is picked up.
    void SetTarget(Level51Flower* target);
    void SetBasketFlower();
    void ResetFlower();
    void SetStatus();

    // The pointer's world point on the ground plane.
    engine::Vec3 PointerWorld();

    void Start() override;
    void Update() override;

private:
    // A ground is done: no touches, and the next transition a moment later.
    void FinishGround();
    bool ground2Done_ = false;
};

}  // namespace Amberlane::Level
