/*
 * Runs the juicer between press and release: the press starts sound and animation, Update adds up
 * the time and fills the gauge, and the release stops them and compares the total with passTime.
 */
#include "game/function/JuicerPress.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Amberlane::Level {

namespace {
const int kIsPlay = engine::Animator::StringToHash("IsPlay");
const int kTime = engine::Animator::StringToHash("Time");
}  // namespace

void JuicerPress::OnPressDown() {
    if (engine::SpriteRenderer* r = Button()) r->sprite = down;
    // Before the lid is on, a press changes nothing but the button's look.
    if (!startTimer) return;
    engine::Audio::Play("U1_Juicing");
    OnJuicingStarted();
    isPress = true;
    if (engine::Animator* a = anim.Get()) a->SetBool(kIsPlay, true);
}

void JuicerPress::Start() { ShowHeld(); }

void JuicerPress::Update() {
    if (!isPress) return;
    timer += engine::Time::deltaTime;
    ShowHeld();
}

void JuicerPress::ShowHeld() {
    engine::GameObject* gauge = holdGauge.Get();
    if (!gauge) return;
    // With passTime 5, a timer of 2 gives 0.4 and a timer of 7 stays at 1. A passTime of 0 shows a
    // full gauge and avoids the division.
    const float held = passTime > 0 ? std::min(timer / passTime, 1.0f) : 1.0f;
    const engine::Vec3 s = gauge->transform().localScale();
    gauge->transform().SetLocalScale({held, s.y, s.z});
}

void JuicerPress::OnPressUp() {
    if (engine::SpriteRenderer* r = Button()) r->sprite = up;
    if (!isPress) return;
    engine::Audio::Stop("U1_Juicing");
    if (engine::Animator* a = anim.Get()) {
        a->SetFloat(kTime, timer);
        a->SetBool(kIsPlay, false);
    }
    isPress = false;
    // Holds add up: 3 seconds and then 2 reach a passTime of 5 at the second release.
    if (timer >= passTime) OnJuiced();
}

}  // namespace Amberlane::Level
