#pragma once
// Level 12, follow the eyes. A pair of eyes looks at one of five animals, picked at random.
// Tapping the one they look at hides it and the eyes turn to another of those left; tapping
// any other brings them all back and starts over. Five in a row pass.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level12Controller : public LevelInfomation {
public:
    static constexpr int32_t kAnimals = 5;
    static constexpr float kEyeTurnTime = 1.0f;  // seconds
    static constexpr float kPassDelay = 1.5f;

    engine::Handle<engine::GameObject> passWall;
    std::vector<engine::Vec3> eyeRotateArray;  // degrees, the eyes' angles per animal
    std::vector<engine::Handle<engine::TweenAnimation>> anim;  // each animal's hide motion
    std::vector<engine::Handle<engine::Collider2D>> animalCollider;
    engine::Handle<engine::GameObject> eyeLeft;
    engine::Handle<engine::GameObject> eyeRight;
    std::vector<int32_t> temp;  // the animals not yet targeted in this run
    int32_t clickNumber = 0;    // the animal the eyes look at

    // Scene handler: a tap on animal `no` (0 to 4).
    void OnAnimalClick(int32_t no);

    void Awake() override;

private:
    void FillTemp();
    void DrawClickNumber();
    void TurnEyes();
};

}  // namespace Amberlane::Level
