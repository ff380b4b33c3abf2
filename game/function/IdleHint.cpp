/*
 * Adds up idle time frame by frame and shows the current step's look when the wait is over.
 * SetStep and Progress hide it and set the clock back to zero, while Finish stops the clock for
 * good. Looks are switched in Show, which does nothing unless showing_ changes.
 */
#include "game/function/IdleHint.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<IdleHint>("IdleHint")
                      .Field("steps", &IdleHint::steps)
                      .Field("idleSeconds", &IdleHint::idleSeconds)
                      .Field("step", &IdleHint::step)
                      .Handler("SetStep", &IdleHint::SetStep)
                      .Handler("Progress", &IdleHint::Progress)
                      .Handler("Finish", &IdleHint::Finish);

bool FingerDown() {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Cancelled) return true;
    return false;
}

}  // namespace

void IdleHint::Start() {
    if (steps.empty()) engine::LogWarning("[IdleHint] \"" + gameObject().Path() + "\" has no looks to show");
    // Every look starts hidden, whatever the scene left active.
    showing_ = true;
    // Passes Show's early return because showing_ has just been set to true.
    Show(false);
    // Run at once so that a wait of 0 shows its look without a frame's delay.
    Update();
}

void IdleHint::Update() {
    if (finished_ || showing_ || step < 0 || step >= int(steps.size())) return;
    if (FingerDown()) return;
    idle_ += engine::Time::deltaTime;
    if (idle_ >= idleSeconds) Show(true);
}

void IdleHint::SetStep(int value) {
    if (value >= int(steps.size()))
        engine::LogWarning("[IdleHint] \"" + gameObject().Path() + "\" has no look for step " + std::to_string(value));
    Show(false);
    // A negative step is stored without a warning; Update's range check then keeps the clock
    // still.
    step = value;
    idle_ = 0;
}

void IdleHint::Progress() { SetStep(step); }

void IdleHint::Finish() {
    Show(false);
    // Not cleared by SetStep, so a later step is stored but no longer shown.
    finished_ = true;
}

void IdleHint::Show(bool on) {
    if (on == showing_) return;
    showing_ = on;
    // Goes through all the looks, so turning one on also turns the others off.
    for (int i = 0; i < int(steps.size()); ++i)
        if (engine::GameObject* look = steps[size_t(i)].Get()) look->SetActive(on && i == step);
}

}  // namespace Amberlane::Function
