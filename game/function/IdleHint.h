#pragma once
// A hint that waits for the player: once idleSeconds have gone by without progress, the look
// of the current step is shown (a hand, a ring, an arrow, a dashed outline, each with its
// own little loop). Progress hides it and starts the wait over; a finger on the screen holds
// the clock, since the player is busy. With idleSeconds 0 the look is there from the start.
//
// The looks are child objects, one per step, kept hidden while not shown. Step -1 shows none.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Function {

class IdleHint : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> steps;  // one look per step
    float idleSeconds = 8;
    int32_t step = 0;

    // Scene and level handlers.
    void SetStep(int value);  // the puzzle has moved on: hide, wait again for this step
    void Progress();          // the player did something that counts: hide, wait again
    void Finish();            // nothing is left to hint: hidden for good

    bool isShowing() const { return showing_; }

    void Start() override;
    void Update() override;

private:
    void Show(bool on);

    float idle_ = 0;
    bool showing_ = false;
    bool finished_ = false;
};

// For scripts that hold a hint by handle: nothing happens when the scene has none.
inline void SetHintStep(const engine::Handle<IdleHint>& hint, int step) {
    if (IdleHint* h = hint.Get()) h->SetStep(step);
}
inline void FinishHint(const engine::Handle<IdleHint>& hint) {
    if (IdleHint* h = hint.Get()) h->Finish();
}

}  // namespace Amberlane::Function
