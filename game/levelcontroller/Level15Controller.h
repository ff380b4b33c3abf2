#pragma once
// Level 15, camera and hundred pictures. Three stages behind a black screen: the camera is
// put together from its parts in a fixed order; then, through it, a scattered mosaic is
// brought into focus with two sliders and two dials until all four stand in their windows;
// the picture assembles, a fish jumps out, and after a black pause the last stage shows.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

enum class Lv15MoveStatus : int32_t { left = 0, right = 1, up = 2, down = 3, topLeft = 4, bottomRight = 5 };

class Level15Controller : public LevelInfomation {
public:
    static constexpr const char* kEventCollider2 = "EventCollider2";
    static constexpr int32_t kLastCameraStatus = 3;
    static constexpr int32_t kLastGround = 2;

    int32_t currentGroundStatus = 0;
    engine::Handle<engine::GameObject> ground, ground1, ground2;
    engine::Handle<engine::GameObject> backButton;
    engine::Handle<engine::TweenAnimation> blackScreenAnim;
    int32_t cameraStatus = 0;  // the next camera part
    std::vector<engine::Vec3> cameraColliderStatusPos;
    engine::Handle<engine::GameObject> cameraCollider, cameraCollider2;
    std::vector<engine::Handle<engine::GameObject>> camearaObj;  // the placed-part images
    engine::Handle<engine::GameObject> NextCollider;
    engine::Handle<engine::GameObject> littleCircleCollider, bigCircleCollider;
    engine::Handle<engine::GameObject> littleCircle, bigCircle;
    engine::Handle<engine::GameObject> leftSlider, rightSlider;
    engine::Handle<engine::TweenAnimation> scareFish;
    engine::Handle<engine::GameObject> blackGround;
    bool isRandom = false;
    bool onceClick = false;
    bool isGround1Pass = false;

    // Scene handlers.
    void OnNextGround();
    void OnBackGround();
    void OnChangeGround();
    void CheckGround1PassStatus();

    // A camera part has gone into place.
    void UpdateCameraCollider();

    // How far a dial stands from its zero (Utility::DialTurn of its angle).
    static float DialQuaternionZ(const engine::GameObject& dial);

    void Start() override;

private:
    void MoveGround(int32_t step);
    void ShowGround();
    engine::Sequence Scramble();
    void Link();
    engine::Sequence Scare();
    void InvokeDials();
};

}  // namespace Amberlane::Level
