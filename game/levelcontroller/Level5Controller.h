#pragma once
// Level 5, the balance: four family members carried between the two pans and their home
// area. The beam tilts by their weights ("BabyLeft" counts three); the level is solved when
// "BabyLeft" stands alone on one pan and nobody is left at home.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level5Controller : public LevelInfomation {
public:
    static constexpr const char* kLeftPan = "Libracircle_Left_Joint";
    static constexpr const char* kRightPan = "Libracircle_Right_Joint";
    static constexpr const char* kHomeArea = "OriginalArea";

    engine::Handle<engine::GameObject> centralLibar;  // the beam
    engine::Handle<engine::GameObject> passColliderWall;
    engine::Handle<engine::GameObject> babyLeft;
    engine::Handle<engine::GameObject> babyRight;
    engine::Handle<engine::GameObject> dad;
    engine::Handle<engine::GameObject> mom;
    // Entry k - 1: the slot layout for k weights on that pan; its child b is weight b's slot.
    std::vector<engine::Handle<engine::GameObject>> libracircleLeft_SpawnArray;
    std::vector<engine::Handle<engine::GameObject>> libracircleRight_SpawnArray;
    // Who stands where, in arrival order.
    std::vector<engine::Handle<engine::GameObject>> libracircleLeftList;
    std::vector<engine::Handle<engine::GameObject>> libracircleRightList;
    std::vector<engine::Handle<engine::GameObject>> originalList;
    float rotateWeight = 0.12f;  // degrees of tilt per unit of weight
    float generalMultiple = 1;
    float particularMultiple = 3;  // "BabyLeft"
    engine::Vec3 rotateZ;          // the beam's target angles, degrees
    engine::Handle<engine::GameObject> recordWeight;  // the weight last touched
    int32_t libracircleRightCount = 0;
    int32_t libracircleLeftCount = 0;
    int32_t originalCount = 0;
    bool oncePass = false;

    // Scene handler: a weight's touch-down, with its name.
    void OnWeightClick(const std::string& name);
    // A weight was let go over a drop area.
    void OnGetHitInfo(engine::GameObject* info);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    enum class Turn { Left, Right };
    void TurnBeam(const engine::GameObject& weight, Turn turn, float multiple);
    void Reslot();
    engine::Tween beamTween_;
};

}  // namespace Amberlane::Level
