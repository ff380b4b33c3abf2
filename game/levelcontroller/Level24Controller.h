#pragma once
// Level 24, hair dye: a tap on one of the twelve bottles pours a drop of its colour on the
// head; the drop bursts and the hair takes that colour. The cord by the lamp is then pulled:
// with the colour of the photo on the wall (the twelfth bottle) the lamp comes on and the
// level is passed; with any other the cord only shakes.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Particles.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level24Controller : public LevelInfomation {
public:
    static constexpr int K_ON_PLAY = engine::Animator::StringToHash("OnPlay");
    static constexpr int32_t kAnswer = 11;  // the twelfth bottle

    std::vector<engine::Handle<engine::TweenAnimation>> bottleDoanim;  // "1": the pour, one per bottle
    engine::Handle<engine::TweenAnimation> hookDoAnim;                 // "Correct" and "Fault"
    engine::Handle<engine::TweenAnimation> dropDoAnim;                 // "Grow"
    engine::Handle<engine::Animator> hookAnim;
    engine::Handle<engine::GameObject> hook;
    std::vector<engine::Handle<engine::GameObject>> hookCloseObject;
    engine::Handle<engine::GameObject> dee;  // the drop
    engine::Handle<engine::SpriteRenderer> deeRen;
    std::vector<engine::Color> bottleColor;
    engine::Handle<engine::SpriteRenderer> hairRen;
    std::vector<engine::AssetRef<engine::SpriteAsset>> hairSprite;
    std::vector<engine::Handle<engine::BoxCollider2D>> allItemCollider;  // the bottles and the hook
    engine::Handle<engine::ParticleSystem> bomb1, bomb2;
    int32_t currentIndex = 0;  // the bottle used last, from 0

    // Scene handlers.
    void OnBottleClick(int bottleIndex);  // counted from 1
    void OnHookClick();
    void OnGoComplete();
    void OnBomb();
    void OnRewind();
    void OnHookCorrectComplete();

private:
    void SetColliders(bool on);
    engine::GameObject* Bottle() const;
    engine::Color CurrentColor() const;
    void OnHookStraight();
    engine::Sequence DyeThenReturn();
    engine::Sequence PassLater();
};

}  // namespace Amberlane::Level
