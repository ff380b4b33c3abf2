#pragma once
// One of level 54's reaching hands: every frame it creeps straight towards its target at
// the controller's speed and tells the controller whether it is there. The player drags it
// back. When the scene is decided it lets go: its collider goes off, it shrinks away and
// fades.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"

namespace Amberlane::Level {

class Level54HandController;

class Level54Hand : public engine::Component {
public:
    static constexpr int K_FADE = engine::Animator::StringToHash("OnFade");
    static constexpr const char* kIdleState = "Idle";
    static constexpr float kArrived = 0.001f;  // world units from the target
    static constexpr float kVanishTime = 5.75f, kVanishDelay = 1;

    engine::Handle<Level54HandController> handController;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Collider2D> handCollider;  // what the player grabs
    engine::Handle<engine::GameObject> target;        // the point it reaches for
    bool isSeek = false;                              // counted as arrived

    void ProcessSuccess();
    void ProcessFailed();
    // Shrinks to nothing over dur seconds after delay seconds.
    void Micrify(float dur, float delay);
    void Fade();
    void DisableCollider();

    void Start() override;
    void Update() override;

private:
    void LetGo();
    engine::Sequence FadeLater();
};

}  // namespace Amberlane::Level
