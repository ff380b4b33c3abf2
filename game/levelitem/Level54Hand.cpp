/*
 * Each frame moves the hand towards its target and reports arrival or departure to the controller,
 * which counts the hands. Start joins the controller and subscribes to both its events; either
 * outcome ends in LetGo. The controller also owns the speed, read afresh every frame, so a
 * speed-up needs no call to the hands.
 */
#include "game/levelitem/Level54Hand.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/levelitem/Level54HandController.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level54Hand>("Level54Hand")
                      .Field("handController", &Level54Hand::handController)
                      .Field("anim", &Level54Hand::anim)
                      .Field("handCollider", &Level54Hand::handCollider)
                      .Field("target", &Level54Hand::target)
                      .Field("isSeek", &Level54Hand::isSeek)
                      .Handler("ProcessSuccess", &Level54Hand::ProcessSuccess)
                      .Handler("ProcessFailed", &Level54Hand::ProcessFailed)
                      .Handler("Fade", &Level54Hand::Fade)
                      .Handler("DisableCollider", &Level54Hand::DisableCollider);

}  // namespace

void Level54Hand::Start() {
    // The hands must not sway in step: each starts its idle somewhere in the loop.
    if (engine::Animator* a = anim.Get()) {
        const float length = a->GetCurrentStateLength();
        a->Play(kIdleState, 0, engine::Random::Range(0.f, length));
    }
    if (Level54HandController* ctrl = handController.Get()) {
        ctrl->Join(*this);
        ctrl->onSuccess.AddListener(*this, [this] { ProcessSuccess(); });
        ctrl->onFailed.AddListener(*this, [this] { ProcessFailed(); });
    }
}

void Level54Hand::Update() {
    Level54HandController* ctrl = handController.Get();
    engine::GameObject* goal = target.Get();
    if (!ctrl || !goal) return;
    const engine::Vec3 here = transform().position();
    const engine::Vec3 there = goal->transform().position();
    const engine::Vec3 towards = there - here;
    const float distance = towards.Length();
    // The distance is taken before the move, so a hand that lands on its target in this frame is
    // counted in the next.
    if (distance >= kArrived) {
        // Counted by anyone, it isn't there any more.
        if (isSeek || ctrl->IsCounted(*this)) {
            isSeek = false;
            ctrl->Unseek(&gameObject());
        }
        // The step is clamped so the hand does not overshoot: at speed 0.1 and a 0.02 s frame it
        // is 0.002 units, so from 0.0015 away it lands exactly on the target.
        const float step = ctrl->currentSpeed * engine::Time::deltaTime;
        transform().SetPosition(step >= distance ? there : here + towards * (step / distance));
    } else if (!isSeek || !ctrl->IsCounted(*this)) {
        // isSeek and the controller's count can differ when a scene event reports for the hand;
        // reporting again brings them into line, and Seek ignores a hand already counted.
        isSeek = true;
        ctrl->Seek(&gameObject());
    }
}

void Level54Hand::ProcessSuccess() { LetGo(); }
void Level54Hand::ProcessFailed() { LetGo(); }

void Level54Hand::LetGo() {
    DisableCollider();
    Micrify(kVanishTime, kVanishDelay);
    StartSequence(FadeLater());
}

// Waits as long as the shrink's own delay, so the fade trigger comes as the shrinking begins.
engine::Sequence Level54Hand::FadeLater() {
    co_await engine::Wait(kVanishDelay);
    Fade();
}

void Level54Hand::Micrify(float dur, float delay) {
    engine::Tween::Scale(transform(), 0.f, dur).SetDelay(delay).SetEase(engine::Ease::InOutSine);
}

void Level54Hand::Fade() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(K_FADE);
}

void Level54Hand::DisableCollider() {
    if (engine::Collider2D* c = handCollider.Get()) c->SetEnabled(false);
}

}  // namespace Amberlane::Level
