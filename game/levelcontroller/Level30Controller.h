#pragma once
// Level 30, outlines. Stage 1: the pieces of a fish are dragged onto their shadows on the
// board; stage 2 the same with a boy. Each finished board goes black and the next opens.
// Stage 3 plays by itself: the fish comes alive and swims off. Stage 4: the boy plays with
// it, close up, and the level is passed.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level30Controller : public LevelInfomation {
public:
    using Function = std::function<void()>;

    // The outlines of stages 1 and 2; an outline is filled when its renderer is enabled.
    std::vector<engine::Handle<engine::SpriteRenderer>> status1Item, status2Item;
    engine::Handle<engine::GameObject> status1Open, status2Open, status3Open, status4Open;
    std::vector<engine::Handle<engine::GameObject>> bigItems;
    engine::Handle<engine::TweenAnimation> blackScreenDoanim;
    float limitDistance = 0.1f;  // snapping radius, world units
    engine::Handle<engine::Animator> boyAnim, status3Anim;
    int32_t status = 1;
    int32_t stepCount = 0;
    bool isStep = false;

    // Called by a piece once it is in its outline.
    void Check();

    // Scene handlers: the end of the black screen's forward play; the end of stage 3's fish.
    void BlackScreenComplete();
    void OnFishComplete();

private:
    const std::vector<engine::Handle<engine::SpriteRenderer>>* Outlines() const;
    void ShowOnly(const engine::Handle<engine::GameObject>& stage);
    engine::Sequence FishRunsOff();
    void PlayBlackScreen();

    bool isBlacking_ = false;     // the black screen is on its way forward
    bool isFishRunning_ = false;  // stage 3's script has begun
    bool isPass_ = false;
};

}  // namespace Amberlane::Level
