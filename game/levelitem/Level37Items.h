#pragma once
// Level 37's items: a bee of the queue with its motions, and the juicer.
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/function/SmoothFollowTarget.h"
#include "game/levelcontroller/Level37Controller.h"

#include "game/function/JuicerPress.h"

namespace Amberlane::Level {

class Level37Bee : public engine::Component {
public:
    using BeeSort = Level37Controller::BeeSort;

    static constexpr int K_IS_FLY = engine::Animator::StringToHash("IsFly");
    static constexpr int K_SORT1 = engine::Animator::StringToHash("Sort1");
    static constexpr int K_SORT2 = engine::Animator::StringToHash("Sort2");
    static constexpr int K_SORT3 = engine::Animator::StringToHash("Sort3");

    BeeSort beeSort = BeeSort::sort1;
    engine::Handle<Function::SmoothFollowTarget> followTarget;
    engine::Handle<engine::Animator> outJuicerAnim, inJuicerAnim;
    engine::Handle<engine::GameObject> outJuicer, inJuicer;
    engine::Handle<engine::BoxCollider2D> boxCollider;
    engine::Handle<Level37Controller> lv37Ctrl;  // found in the scene when the bee is made
    engine::Vec3 backPlace;

    bool isInJuicer() const { return isInJuicer_; }
    int currentPlace() const { return currentPlace_; }
    void SetCurrentPlace(int place) { currentPlace_ = place; }
    void SetSort(BeeSort sort);

    void Awake() override;

    // Scene handler: the bee's tap.
    void OnClick();

    // Motions (seconds and places as the level sets them).
    void Jump();
    void MoveAndJump(int place);
    void Move(int place);
    void BackToPlace(int place);
    void GoJuicer(engine::GameObject& pathObject);
    void InJuicer();
    void OutJuicer(int place);

private:
    void SetFly(bool on);
    void ReplaySort();
    // The x move with a hop on the way; at its end the bee stops flying and then `landed`.
    engine::Sequence MoveWithHop(int place, bool reopen);
    engine::Sequence HopInPlace();
    engine::Sequence FlyOut();

    bool isInJuicer_ = false;
    int currentPlace_ = 0;
};

class Level37Juicer : public JuicerPress {
public:
    static constexpr float kLidTime = 0.5f;

    engine::Handle<engine::SpriteRenderer> ren;
    engine::Handle<engine::GameObject> mask1;  // kept for the scene
    engine::Handle<engine::GameObject> lid;
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::Collider2D> lidCollider;

    Level37Juicer() { passTime = 6.0f; }

    // Scene handler.
    void OnLayLid();

protected:
    engine::SpriteRenderer* Button() const override { return ren.Get(); }
    void OnJuicingStarted() override;
    void OnJuiced() override;

private:
    engine::Sequence LayLid();
};

}  // namespace Amberlane::Level
