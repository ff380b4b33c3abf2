#pragma once
// Level 13, itching ears. A face with seven eyes and two ears, and a lock of four steps.
// At each step five eyes look one way and two the other; scratching the ear on the
// majority's side steps the lock on, the wrong ear resets it with a new answer. After the
// last step the lid opens and its tween's end passes the level (scene wiring).
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class level13Eye;

class Level13Controller : public LevelInfomation {
public:
    enum class Direction : int32_t { left = 0, right = 1 };

    static constexpr int K_LEFT_EAR = engine::Animator::StringToHash("OnLeftEar");
    static constexpr int K_RIGHT_EAR = engine::Animator::StringToHash("OnRightEar");
    static constexpr int K_FALSE = engine::Animator::StringToHash("OnFalse");
    static constexpr int K_LOCK_STATUS = engine::Animator::StringToHash("LockStatus");
    static constexpr int kEyes = 7;
    static constexpr int kCorrectEyes = 5;

    int32_t passCount = 4;            // lock steps
    std::vector<Direction> direction;  // the answer per step
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::Animator> handAnim;
    engine::Handle<engine::Animator> lockAnim;
    std::vector<engine::Handle<level13Eye>> lvEye;
    std::vector<engine::Handle<engine::TweenAnimation>> eyesAnim;
    engine::Handle<engine::TweenAnimation> lidDoanim;
    int32_t currentDirectStatus = 0;  // the lock step, 0 to passCount
    std::vector<int32_t> turnCorrectEyes;
    std::vector<int32_t> turnIncorrectEyes;
    Direction recordDirection = Direction::left;  // the ear tapped last

    // Scene handlers.
    void OnLeftEarClick();
    void OnRightEarClick();
    void OnNextStatus();
    void OnCloseDontTouchWall();
    void OnPass();

    // The hand's animation events and the tap's sequence both ask for these; each itch
    // starts once and ends once.
    void StartItchingEar();
    void EndItchingEar();

    bool isItching() const { return itch_ == Itch::itching; }

    void Start() override;

private:
    enum class Itch { none, tapped, itching, done };

    void OnEarClick(Direction ear);
    engine::Sequence ScratchEar(Direction ear);
    void ShowEyesDirection();
    void DrawAnswer();
    Direction Answer() const;

    Itch itch_ = Itch::none;
};

}  // namespace Amberlane::Level
