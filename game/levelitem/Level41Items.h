#pragma once
// Level 41's items: a ball on its loop past one fish, and the fish that catches it.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "game/function/SmoothFollowTarget.h"
#include "game/levelcontroller/Level41Controller.h"

namespace Amberlane::Level {

class Level41Ball : public engine::Component {
public:
    enum class BallType : int32_t { original = 0, accelerate = 1, backtrack = 2 };

    BallType balltype = BallType::original;
    bool isRange = false;  // inside its fish's reach
    engine::Vec2 restartPos;
    std::string fishName;  // the trigger that marks its fish's reach
    engine::Handle<engine::GameObject> followTarger;
    engine::Handle<Function::SmoothFollowTarget> smoothFollow;
    std::string otherName;  // the trigger it is in; empty outside all
    float recordSmoothTime = 0;
    float accelerateSpeedUp = 0.3f;
    float accelerateSpeedN = 1.0f;
    float backSpeed = 0.8f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void OnStart();
    void OnPause();

private:
    void Restart();
    void SetSmoothTime(float seconds);
    // The drop in and the flight back up; one at a time.
    void BeginBacktrack();
    engine::Sequence Backtrack();
    engine::Collider2D* BacktrackStop() const;
    bool backtracking_ = false;
    engine::Tween dropIn_;
};

class Level41Fish : public engine::Component {
public:
    static constexpr int K_ON_CATCH = engine::Animator::StringToHash("OnCatch");
    static constexpr int K_IS_CATCH = engine::Animator::StringToHash("IsCatch");
    static constexpr int K_ON_LIFT = engine::Animator::StringToHash("OnLift");

    engine::Handle<Level41Ball> lvBall;
    engine::Handle<engine::GameObject> fishBall;  // the caught ball in its mouth
    engine::Handle<Level41Controller> lv41;
    engine::Handle<engine::BoxCollider2D> fishCollider;
    engine::Handle<engine::Animator> anim;

    void Awake() override;

    // Scene handlers.
    void OnClick();
    void OnCatchBall();
    void ActiveFishBall();
    void UnActiveFishBall();
    void OnPlayEndAnimtion();

    // Back to waiting with an empty mouth (the row starting over).
    void Reset();
};

}  // namespace Amberlane::Level
