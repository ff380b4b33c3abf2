#include "game/levelitem/Level17Fish.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/levelcontroller/Level17Controller.h"

namespace Amberlane::Level {
namespace {

const bool kDirectNames = engine::RegisterEnum<Level17Fish::Direct>({{"left", 0}, {"right", 1}});

const auto kReg = engine::Register<Level17Fish>("Level17Fish")
                      .Field("lv17Ctrl", &Level17Fish::lv17Ctrl)
                      .Field("direct", &Level17Fish::direct)
                      .Field("force", &Level17Fish::force)
                      .Field("isForceOut", &Level17Fish::isForceOut)
                      .Handler("OnFroceOut", &Level17Fish::OnFroceOut)
                      .Handler("OnClickUp", &Level17Fish::OnClickUp);

constexpr float kSlideBackTime = 0.5f;
constexpr float kGoneAfter = 5.0f;

}  // namespace

void Level17Fish::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    drag = GetComponent<Function::Drag>();
}

void Level17Fish::OnClickUp() {
    if (isForceOut) return;
    Function::Drag* d = drag.Get();
    if (!d) return;
    const float rest = direct == Direct::left ? d->maxLimit.x : d->minLimit.x;
    engine::Tween::MoveX(transform(), rest, kSlideBackTime).SetLink(gameObject());
}

void Level17Fish::OnFroceOut() {
    // Both the arrival and the moved-far-enough call lead here: a fish comes out once.
    if (isForceOut) return;
    isForceOut = true;
    engine::Audio::Play("L17_Fish");
    if (Function::Drag* d = drag.Get()) {
        d->SetMoveLimit(false);
        // Out of the finger's hold: from here physics alone moves it, and no release of a
        // fish on its way out reaches the scene.
        d->SetEnabled(false);
    }
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        body->simulated = true;
        body->AddForce(force);
    }
    if (Level17Controller* ctrl = lv17Ctrl.Get()) ctrl->OnFishDie();
    StartSequence(DestroyLater());
}

engine::Sequence Level17Fish::DestroyLater() {
    co_await engine::Wait(kGoneAfter);
    engine::World::Instance().Destroy(&gameObject());
}

}  // namespace Amberlane::Level
