/*
 * Checks taps on the rabbits against a fixed order and, once the row is complete, changes the
 * scene behind a mask. status counts the right taps so far and is also the index of the next
 * answer, rabbit and stone. Stones appear and vanish a little after the tap, so the delayed steps
 * read status again when they run. The end goes from CloseTheMask through MaskComplete to
 * NightFalls.
 */
#include "game/levelcontroller/Level35Controller.h"

#include "engine/core/Registry.h"
#include "game/utility/SceneList.h"

namespace Amberlane::Level {
namespace {

using Utility::At;
using engine::GameObject;

engine::Register<Level35Controller> Registration() {
    engine::Register<Level35Controller> r("Level35Controller");
    LevelInfomationFields(r)
        .Field("maskDoanim", &Level35Controller::maskDoanim)
        .Field("itemCollider", &Level35Controller::itemCollider)
        .Field("rabbit", &Level35Controller::rabbit)
        .Field("stone", &Level35Controller::stone)
        .Field("ground1", &Level35Controller::ground1)
        .Field("ground2", &Level35Controller::ground2)
        .Field("answer", &Level35Controller::answer)
        .Field("status", &Level35Controller::status)
        .Handler("OnRabbitClick", &Level35Controller::OnRabbitClick)
        .Handler("MaskComplete", &Level35Controller::MaskComplete);
    return r;
}
const auto kReg = Registration();

constexpr float kStonesHide = 0.35f;
constexpr float kMaskWait = 2.0f;
constexpr float kMaskOpen = 1.5f;
constexpr float kPassDelay = 8.5f;

}  // namespace

void Level35Controller::OnRabbitClick(int32_t rabbitIndex) {
    if (status >= kRow) return;
    // answer gives the rabbit to tap at each place, while the one raised is the entry at that
    // place in the row. With status 1 and answer[1] equal to 4, tapping rabbit 4 raises rabbit[1].
    if (size_t(status) < answer.size() && rabbitIndex == answer[size_t(status)]) {
        if (Level35Rabbit* r = At(rabbit, status)) r->OnUp();
        // Started before the increment, so it gets the index of the rabbit just raised.
        StartSequence(ShowStoneNextFrame(status));
        ++status;
        if (status == kRow) {
            for (const auto& c : itemCollider)
                if (engine::BoxCollider2D* collider = c.Get()) collider->SetEnabled(false);
            StartSequence(CloseTheMask());
        }
        return;
    }
    for (const auto& r : rabbit)
        if (Level35Rabbit* each = r.Get()) each->OnDown();
    status = 0;
    After(kStonesHide, [this] { HideFallenStones(); });
}

engine::Sequence Level35Controller::ShowStoneNextFrame(int32_t index) {
    co_await engine::NextFrame();
    // A wrong tap in the meantime has sent this rabbit down again.
    if (index < status)
        if (GameObject* s = At(stone, index)) s->SetActive(true);
}

// If a wrong tap sets status to 0 and a right one follows within 0.35 s, status is 1 here: stone 0
// stays and the hiding starts at stone 1.
void Level35Controller::HideFallenStones() {
    // Only the stones of rabbits still down: a right tap made since the wrong one keeps its own.
    for (int32_t i = status; i < int32_t(stone.size()); ++i)
        if (GameObject* s = At(stone, i)) s->SetActive(false);
}

engine::Sequence Level35Controller::CloseTheMask() {
    co_await engine::Wait(kMaskWait);
    if (engine::TweenAnimation* mask = maskDoanim.Get()) mask->DOPlayForward();
}

void Level35Controller::MaskComplete() {
    // The mask opening again ends its tween too: the night falls once.
    if (isMaskDone_ || status < kRow) return;
    isMaskDone_ = true;
    // The grounds are exchanged while the mask is closed, so the change is not seen. NightFalls
    // opens it 1.5 s later, within the 8.5 s given to OnLevelPass.
    if (GameObject* g = ground1.Get()) g->SetActive(false);
    if (GameObject* g = ground2.Get()) g->SetActive(true);
    OnLevelPass(kPassDelay);
    StartSequence(NightFalls());
}

engine::Sequence Level35Controller::NightFalls() {
    co_await engine::Wait(kMaskOpen);
    if (engine::TweenAnimation* mask = maskDoanim.Get()) mask->DOPlayBackwards();
}

}  // namespace Amberlane::Level
