#pragma once
// Level 53, the two candles: carry the flame in the hand to both wicks. When both burn and
// the hand is let go, it sinks away, the camera closes in, the spotlight opens on the
// dancers and the picture fades to black; the pass then leads to the last comic.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level53Controller : public LevelInfomation {
public:
    static constexpr int K_OPEN = engine::Animator::StringToHash("OnOpen");
    static constexpr int K_DANCING = engine::Animator::StringToHash("OnDancing");

    engine::Handle<engine::GameObject> hand;  // holds the flame
    engine::Handle<engine::Collider2D> handCollider;
    engine::Handle<engine::Animator> dancingAnim;
    engine::Handle<engine::TweenAnimation> blackScreenDoanim;  // the last fade to black
    engine::Handle<engine::Animator> spotlightAnim;

    // Both candles burn: the ending starts (once).
    void HideHand();
    // Scene handler: the black screen's tween has finished.
    void OnBlackScreenDone();

    bool isEnding() const { return isEnding_; }

    void Awake() override;

private:
    engine::Sequence OpenSpotlight();
    bool isEnding_ = false;
};

}  // namespace Amberlane::Level
