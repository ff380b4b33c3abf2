/*
 * Counts taps on the tadpole and turns each accepted one into a growth step. A tap raises state,
 * hands it to the animator and sets isPlaying, which turns further taps away until WaitThenReset
 * clears it. After the third step isPass is set, the tween starts and the pass is reported.
 * ChangeTadpoleSprite is a handler of its own that swaps the objects in hideObj for the sun.
 */
#include "game/levelcontroller/Level1Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level1Controller> Registration() {
    engine::Register<Level1Controller> r("Level1Controller");
    LevelInfomationFields(r)
        .Field("tadpoleAnim", &Level1Controller::tadpoleAnim)
        .Field("hideObj", &Level1Controller::hideObj)
        .Field("bigSun", &Level1Controller::bigSun)
        .Field("doAnim", &Level1Controller::doAnim)
        .Field("isPlaying", &Level1Controller::isPlaying)
        .Field("isPass", &Level1Controller::isPass)
        .Field("state", &Level1Controller::state)
        .Handler("OnTadpoleClick", &Level1Controller::OnTadpoleClick)
        .Handler("ChangeTadpoleSprite", &Level1Controller::ChangeTadpoleSprite);
    return r;
}
// Initialising this constant is what runs Registration; nothing else calls it.
const auto kReg = Registration();

constexpr float kWaterOffset = 4.328f;  // seconds into the sound: the splash
constexpr float kStepTime = 1.0f;       // one growth step; taps wait for it
constexpr float kPassDelay = 4.25f;     // the sun rises first

}  // namespace

void Level1Controller::OnTadpoleClick() {
    // With state at 3 a tap is refused even before isPass is set, so a fourth step can't start.
    if (isPass || isPlaying || state > 2) return;
    ++state;
    engine::Audio::Play("U1_Water", 1.0f, 0.0f, kWaterOffset);
    if (engine::Animator* anim = tadpoleAnim.Get()) anim->SetInteger(K_STATUS, state);
    isPlaying = true;
    StartSequence(WaitThenReset());
}

engine::Sequence Level1Controller::WaitThenReset() {
    co_await engine::Wait(kStepTime);
    ResetTadpoleStatus();
}

void Level1Controller::ResetTadpoleStatus() {
    // Tested after the step's wait, so the third step gets its full second before the level
    // passes.
    if (state == 3) {
        engine::Audio::Play("U1_PaDa");
        TadpoleFinish();
    }
    isPlaying = false;
}

void Level1Controller::TadpoleFinish() {
    isPass = true;
    if (engine::TweenAnimation* tween = doAnim.Get()) tween->DOPlay();
    OnLevelPass(kPassDelay);
}

void Level1Controller::ChangeTadpoleSprite() {
    for (const auto& obj : hideObj)
        if (engine::GameObject* o = obj.Get()) o->SetActive(false);
    if (engine::GameObject* sun = bigSun.Get()) sun->SetActive(true);
}

}  // namespace Amberlane::Level
