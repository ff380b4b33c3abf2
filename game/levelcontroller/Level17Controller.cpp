/*
 * Counts freed fish until the mouth opens, then matches cave taps against passOrder one step at a
 * time. A tap enters through EnterHole, which plays the mask forward; OnHoleMaskComplete judges it
 * and plays the mask back, and OnHoleMaskRewind enables the caves again. currentHoleStatus is both
 * the index of the expected cave and that of the progress image shown. Stage changes are split as
 * well: MoveGround picks the target stage and OnBlackScreenStep shows it.
 */
#include "game/levelcontroller/Level17Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

engine::Register<Level17Controller> Registration() {
    engine::Register<Level17Controller> r("Level17Controller");
    LevelInfomationFields(r)
        .Field("ground1", &Level17Controller::ground1)
        .Field("ground2", &Level17Controller::ground2)
        .Field("backButton", &Level17Controller::backButton)
        .Field("blackScreenAnim", &Level17Controller::blackScreenAnim)
        .Field("openMouth", &Level17Controller::openMouth)
        .Field("closeMouth", &Level17Controller::closeMouth)
        .Field("holeMask", &Level17Controller::holeMask)
        .Field("holeMaskAnim", &Level17Controller::holeMaskAnim)
        .Field("leftPos", &Level17Controller::leftPos)
        .Field("rightPos", &Level17Controller::rightPos)
        .Field("leftHoleCollider", &Level17Controller::leftHoleCollider)
        .Field("rightHoleCollider", &Level17Controller::rightHoleCollider)
        .Field("passOrder", &Level17Controller::passOrder)
        .Field("hole", &Level17Controller::hole)
        .Field("currentHoleStatus", &Level17Controller::currentHoleStatus)
        .Field("currentTap", &Level17Controller::currentTap)
        .Field("groundStatus", &Level17Controller::groundStatus)
        .Field("fishCount", &Level17Controller::fishCount)
        .Field("onceClick", &Level17Controller::onceClick)
        .Handler("OnLeftHole", &Level17Controller::OnLeftHole)
        .Handler("OnRightHole", &Level17Controller::OnRightHole)
        .Handler("OnHoleMaskComplete", &Level17Controller::OnHoleMaskComplete)
        .Handler("OnHoleMaskRewind", &Level17Controller::OnHoleMaskRewind)
        .Handler("OnNextGround", &Level17Controller::OnNextGround)
        .Handler("OnBackGround", &Level17Controller::OnBackGround)
        .Handler("OnBlackScreenStep", &Level17Controller::OnBlackScreenStep);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 2.0f;

}  // namespace

void Level17Controller::OnFishDie() {
    ++fishCount;
    // Tests for exactly six, so a further call would not open the mouth or play the crow again.
    if (fishCount != kFish) return;
    SetActive(openMouth, true);
    SetActive(closeMouth, false);
    engine::Audio::Play("L17_Crow");
}

void Level17Controller::MoveGround(int32_t step) {
    // The lock holds until OnBlackScreenStep. Without it a double tap would take groundStatus from
    // 1 to 3, for which no stage is shown.
    if (onceClick) return;
    onceClick = true;
    groundStatus += step;
    if (engine::TweenAnimation* black = blackScreenAnim.Get()) black->DORestart();
}

void Level17Controller::OnBlackScreenStep() {
    onceClick = false;
    if (groundStatus == 1) {
        // Going back drops the progress, so the next visit to the caves begins with the first one
        // of the order.
        ResetHoles();
        SetActive(backButton, true);
        SetActive(ground1, true);
        SetActive(ground2, false);
    } else if (groundStatus == 2) {
        SetActive(backButton, false);
        SetActive(ground1, false);
        SetActive(ground2, true);
    }
}

void Level17Controller::EnterHole(int32_t side) {
    if (passed_) return;
    engine::Audio::Play("L17_Cave");
    currentTap = side;
    if (engine::GameObject* mask = holeMask.Get()) mask->transform().SetPosition(side == 0 ? leftPos : rightPos);
    if (engine::TweenAnimation* sweep = holeMaskAnim.Get()) sweep->DOPlayForward();
    // With both caves off until the mask has rewound, no second tap can change currentTap before
    // it is judged.
    SetHoleCollidersEnabled(false);
}

// With passOrder 0, 1, 1, the taps left and right raise currentHoleStatus to 2. Another left then
// fails and sets it to 0, and that failed tap does not count as the first of a new try.
void Level17Controller::OnHoleMaskComplete() {
    const size_t step = size_t(currentHoleStatus);
    // The size test comes first because after the last cave currentHoleStatus equals the size of
    // passOrder, one past its end.
    if (step < passOrder.size() && passOrder[step] == currentTap) {
        if (step + 1 == passOrder.size()) {
            // Set before the mask plays back, so that OnHoleMaskRewind leaves the caves disabled.
            passed_ = true;
            SetActive(ground2, false);
            engine::Audio::Play("L17_TV");
            OnLevelPass(kPassDelay);
        }
        SetHole(step, false);
        ++currentHoleStatus;
        // After the last cave this index equals the size of passOrder, which is why hole has one
        // image more.
        SetHole(step + 1, true);
    } else {
        ResetHoles();
    }
    if (engine::GameObject* mask = holeMask.Get()) mask->transform().SetPosition({0, 0, 0});
    if (engine::TweenAnimation* sweep = holeMaskAnim.Get()) sweep->DOPlayBackwards();
}

void Level17Controller::OnHoleMaskRewind() {
    if (!passed_) SetHoleCollidersEnabled(true);
}

void Level17Controller::ResetHoles() {
    currentHoleStatus = 0;
    // Starts at 1 because image 0 stands for no progress and is switched on last.
    for (size_t i = 1; i < hole.size(); ++i) SetHole(i, false);
    SetHole(0, true);
}

void Level17Controller::SetHole(size_t index, bool on) {
    // The range test lets callers pass a step or its successor without checking the length of the
    // list.
    if (index < hole.size()) SetActive(hole[index], on);
}

void Level17Controller::SetHoleCollidersEnabled(bool on) {
    if (engine::Collider2D* c = leftHoleCollider.Get()) c->SetEnabled(on);
    if (engine::Collider2D* c = rightHoleCollider.Get()) c->SetEnabled(on);
}

}  // namespace Amberlane::Level
