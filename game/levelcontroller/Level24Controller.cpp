/*
 * Dyes the hair from a chosen bottle, then lets the hook test whether the last dye was the right
 * one. OnBottleClick stores currentIndex and plays that bottle's pour; OnGoComplete colours and
 * grows the drop, OnBomb bursts it and starts DyeThenReturn, and OnRewind switches the colliders
 * on again. These steps are handlers called from outside the class, so their order depends on the
 * scene's wiring. OnHookClick straightens the hook, and OnHookStraight compares currentIndex with
 * kAnswer.
 */
#include "game/levelcontroller/Level24Controller.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level24Controller> Registration() {
    engine::Register<Level24Controller> r("Level24Controller");
    LevelInfomationFields(r)
        .Field("bottleDoanim", &Level24Controller::bottleDoanim)
        .Field("hookDoAnim", &Level24Controller::hookDoAnim)
        .Field("dropDoAnim", &Level24Controller::dropDoAnim)
        .Field("hookAnim", &Level24Controller::hookAnim)
        .Field("hook", &Level24Controller::hook)
        .Field("hookCloseObject", &Level24Controller::hookCloseObject)
        .Field("dee", &Level24Controller::dee)
        .Field("deeRen", &Level24Controller::deeRen)
        .Field("bottleColor", &Level24Controller::bottleColor)
        .Field("hairRen", &Level24Controller::hairRen)
        .Field("hairSprite", &Level24Controller::hairSprite)
        .Field("allItemCollider", &Level24Controller::allItemCollider)
        .Field("bomb1", &Level24Controller::bomb1)
        .Field("bomb2", &Level24Controller::bomb2)
        .Field("currentIndex", &Level24Controller::currentIndex)
        .Handler("OnBottleClick", &Level24Controller::OnBottleClick)
        .Handler("OnHookClick", &Level24Controller::OnHookClick)
        .Handler("OnGoComplete", &Level24Controller::OnGoComplete)
        .Handler("OnBomb", &Level24Controller::OnBomb)
        .Handler("OnRewind", &Level24Controller::OnRewind)
        .Handler("OnHookCorrectComplete", &Level24Controller::OnHookCorrectComplete);
    return r;
}
const auto kReg = Registration();

constexpr engine::Vec3 kDropStart{-0.0404f, 0.699f, 0};  // under the bottle's neck
constexpr float kDyeDelay = 0.3f;     // the burst, then the new colour
constexpr float kStraightenTime = 0.5f;
constexpr float kPassDelay = 5.0f;
constexpr const char* kPour = "1";

}  // namespace

// The lock around a pour or a pull: OnBottleClick and OnHookClick shut the colliders, and within
// this class only OnRewind opens them.
void Level24Controller::SetColliders(bool on) {
    for (const auto& c : allItemCollider)
        if (engine::BoxCollider2D* collider = c.Get()) collider->SetEnabled(on);
}

// A bottle is found through the object that carries its pour tween. An index outside the list or
// an empty handle gives null, which callers must test for.
engine::GameObject* Level24Controller::Bottle() const {
    if (currentIndex < 0 || size_t(currentIndex) >= bottleDoanim.size()) return nullptr;
    engine::TweenAnimation* pour = bottleDoanim[size_t(currentIndex)].Get();
    return pour ? &pour->gameObject() : nullptr;
}

engine::Color Level24Controller::CurrentColor() const {
    // White leaves a sprite untinted, so an index with no colour still gives a usable drop and
    // burst.
    if (currentIndex < 0 || size_t(currentIndex) >= bottleColor.size()) return engine::Color::White();
    return bottleColor[size_t(currentIndex)];
}

void Level24Controller::OnBottleClick(int bottleIndex) {
    // A scene wired to a bottle the level doesn't have would pour nothing and shut every bottle.
    if (bottleIndex < 1 || size_t(bottleIndex) > bottleDoanim.size()) {
        engine::LogWarning("[Level24Controller] No bottle " + std::to_string(bottleIndex));
        return;
    }
    SetColliders(false);
    // Bottles are numbered from 1 and the lists from 0: bottle 3 becomes index 2. The same index
    // picks from bottleDoanim, bottleColor and hairSprite, so the three lists must keep one order.
    currentIndex = bottleIndex - 1;
    if (engine::GameObject* bottle = Bottle()) engine::Tweens::PlayForward(*bottle, kPour);
}

void Level24Controller::OnGoComplete() {
    // Coloured before it grows, so it doesn't grow in the colour of the bottle before.
    if (engine::SpriteRenderer* drop = deeRen.Get()) drop->color = CurrentColor();
    if (engine::TweenAnimation* grow = dropDoAnim.Get()) engine::Tweens::Restart(grow->gameObject(), "Grow");
}

void Level24Controller::OnBomb() {
    if (engine::GameObject* drop = dee.Get()) {
        // Put back at the start and shrunk to nothing, so the drop is out of sight until "Grow"
        // runs again.
        drop->transform().SetPosition(kDropStart);
        drop->transform().SetLocalScale({0, 0, 0});
    }
    for (engine::ParticleSystem* burst : {bomb1.Get(), bomb2.Get()}) {
        if (!burst) continue;
        // Set before Play, so the burst starts in the colour of this bottle.
        burst->startColor = CurrentColor();
        burst->Play();
    }
    StartSequence(DyeThenReturn());
}

// currentIndex is read after the wait, so it must not change until the hair is dyed and the bottle
// is on its way back.
engine::Sequence Level24Controller::DyeThenReturn() {
    co_await engine::Wait(kDyeDelay);
    if (engine::SpriteRenderer* hair = hairRen.Get())
        if (currentIndex >= 0 && size_t(currentIndex) < hairSprite.size()) hair->sprite = hairSprite[size_t(currentIndex)];
    // Runs even when there was no sprite for the hair, so the bottle goes back either way.
    if (engine::GameObject* bottle = Bottle()) engine::Tweens::PlayBackwards(*bottle, kPour);
}

void Level24Controller::OnRewind() { SetColliders(true); }

void Level24Controller::OnHookClick() {
    SetColliders(false);
    // Paused first, or the running tween and the rotation below could both turn the hook.
    if (engine::TweenAnimation* sway = hookDoAnim.Get()) engine::Tweens::Pause(sway->gameObject());
    engine::GameObject* h = hook.Get();
    if (!h) return;
    // The callback holds a handle, not a bare pointer, since the controller may be gone before the
    // half second is over; Get then gives null and nothing runs.
    engine::Handle<Level24Controller> self(this);
    engine::Tween::Rotate(h->transform(), 0, kStraightenTime).OnComplete([self] {
        if (Level24Controller* c = self.Get()) c->OnHookStraight();
    });
}

void Level24Controller::OnHookStraight() {
    engine::TweenAnimation* tweens = hookDoAnim.Get();
    // Only the bottle poured last counts; earlier dyes leave no trace in currentIndex.
    if (currentIndex == kAnswer) {
        engine::Audio::Play("U1_PullRing_L");
        if (tweens) engine::Tweens::Play(tweens->gameObject(), "Correct");
        StartSequence(PassLater());
    } else {
        engine::Audio::Play("U1_PullRing");
        // A wrong pull can happen many times, so "Fault" is run from its beginning each time.
        if (tweens) engine::Tweens::Restart(tweens->gameObject(), "Fault");
    }
}

engine::Sequence Level24Controller::PassLater() {
    // The wait is done here and OnLevelPass gets no delay, so stopping this sequence within the
    // five seconds would also stop the pass.
    co_await engine::Wait(kPassDelay);
    OnLevelPass();
}

// Changes only what is shown. The pass comes from PassLater and doesn't depend on this handler.
void Level24Controller::OnHookCorrectComplete() {
    for (const auto& o : hookCloseObject)
        if (engine::GameObject* obj = o.Get()) obj->SetActive(false);
    if (engine::Animator* anim = hookAnim.Get()) anim->SetTrigger(K_ON_PLAY);
}

}  // namespace Amberlane::Level
