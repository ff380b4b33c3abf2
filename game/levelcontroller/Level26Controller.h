#pragma once
// Level 26, eye pairs: a memory game of eyes behind lids. Two eyes of one colour opened one
// after the other stay open; a wrong pair closes every eye after a moment, the pairs already
// found included. With all open, the fish's gray eye shuts and a hole shows in its tank;
// a tap on that eye sends the fish darting out, and the level is passed.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level26Eye;

class Level26Controller : public LevelInfomation {
public:
    enum class Eye : int32_t { red = 0, yellow = 1, green = 2, blue = 3, gray = 4 };

    static constexpr int K_ON_SHAKE = engine::Animator::StringToHash("OnShake");

    engine::Handle<engine::GameObject> holeEye;
    engine::Handle<Level26Eye> grayEyelid;  // not one of `eyes`
    engine::Handle<engine::Animator> fishAnim;
    float closeEyelidTime = 1;  // seconds a wrong pair stays open
    std::vector<engine::Handle<Level26Eye>> eyes;  // two of each colour
    engine::Handle<Level26Eye> recordEyes;         // the first eye of a pair
    Eye currentEye = Eye::red;                     // its colour
    int32_t clickCount = 0;                        // 0 or 1 eyes of the pair open
    bool isHole = false;

    // Called by an eye when it is tapped open.
    void OnClick(Eye clickEye, Level26Eye& eye);

private:
    void SetColliders(bool on);
    void OpenClosedEyes();
    engine::Sequence CloseEveryEye();
    engine::Sequence ArmGrayEye();
    bool isBoardDone_ = false;
};

}  // namespace Amberlane::Level
