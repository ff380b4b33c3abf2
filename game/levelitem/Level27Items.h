#pragma once
// Level 27's items: a falling drop, a bug that is dragged into the juicer, and the juicer
// whose button must be held once the lid is on.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include "game/function/JuicerPress.h"

namespace Amberlane::Level {

class Level27Controller;

// A drop: it grows where it appears, then falls until it lands in the ear, hits the floor or
// has fallen for five seconds. It is done with at the first of these, once.
class Level27Water : public engine::Component {
public:
    static constexpr float kLifeTime = 5.0f;  // seconds of falling

    // Scene handler: the end of the growing animation.
    void OnGrowUpDone();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Sequence FallThenGo();
    void Finish();
    bool isGrown_ = false;
    bool isDone_ = false;
};

class Level27Bug : public engine::Component {
public:
    engine::Handle<Level27Controller> lv27Ctrl;
    std::vector<engine::Handle<engine::Collider2D>> inJuicerCollider;  // off until the bug is in
    engine::Handle<engine::Collider2D> touchCollider;
    engine::Handle<engine::Rigidbody2D> rb;  // the bug's own, taken at start
    float fallY = 0;
    bool isFall = false;
    bool inJuicer = false;

    void Start() override;
    void Update() override;

    // Scene handlers: the drag's touch down and up.
    void OnClickDown();
    void OnClickUp();
};

class Level27Juicer : public JuicerPress {
public:
    static constexpr float kLidTime = 0.5f;

    engine::Handle<engine::SpriteRenderer> buttonRen;
    engine::Handle<Level27Controller> lv27Ctrl;
    engine::Handle<engine::GameObject> lid;
    engine::Handle<engine::Collider2D> lidCollider;

    Level27Juicer() { passTime = 5.0f; }

    // Scene handler.
    void OnLayLid();

protected:
    engine::SpriteRenderer* Button() const override { return buttonRen.Get(); }
    void OnJuicingStarted() override;
    void OnJuiced() override;

private:
    engine::Sequence LayLid();
};

}  // namespace Amberlane::Level
