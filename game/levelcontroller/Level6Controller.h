#pragma once
// Level 6, the goose: taps on its left and right turn its head. A row of lights shows how
// much of the hidden left/right sequence has been entered in a row; the last taps matching
// the whole sequence solve the level.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"
#include "game/levelitem/Level6Goose.h"

namespace Amberlane::Level {

class Level6Controller : public LevelInfomation {
public:
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    std::vector<int32_t> topToDownClickSequence;  // the answer: 0 left, 1 right
    int32_t maxClickCount = 0;                    // the answer's length
    engine::Handle<Level6Goose> lv6Goose;
    engine::Handle<engine::GameObject> passWall;
    engine::Handle<engine::Animator> gooseAnim;
    engine::Handle<engine::Animator> tummyAnim;
    engine::Handle<engine::TweenAnimation> doAnim;
    std::vector<engine::Handle<engine::Animator>> lightAnim;  // one per answer step
    std::vector<int32_t> clickList;    // the last maxClickCount taps
    std::vector<int32_t> correctList;  // the taps of the current correct run
    int32_t correctCount = 0;

    // Scene handlers: taps on the goose's two sides.
    void OnLeftClick();
    void OnRightClick();

    bool isPass() const { return isPass_; }

private:
    void OnClick(int32_t value);
    void Pass();
    engine::Sequence PassSequence();
    bool isPass_ = false;
};

}  // namespace Amberlane::Level
