/*
 * Drives the lock by comparing the last scratched ear with the answer for the current step. An ear
 * tap records its side and starts ScratchEar, which runs StartItchingEar and then EndItchingEar;
 * itch_ tracks the phase, so calls from other sources don't repeat one. OnNextStatus then judges
 * the ear, moves or resets the lock and has ShowEyesDirection pose the next question. The right
 * ear at the last step is settled earlier, in EndItchingEar, which opens the lid.
 */
#include "game/levelcontroller/Level13Controller.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/levelitem/Level13Items.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

using Direction = Level13Controller::Direction;

const bool kDirectionNames = engine::RegisterEnum<Direction>({{"left", 0}, {"right", 1}});

engine::Register<Level13Controller> Registration() {
    engine::Register<Level13Controller> r("Level13Controller");
    LevelInfomationFields(r)
        .Field("passCount", &Level13Controller::passCount)
        .Field("direction", &Level13Controller::direction)
        .Field("dontTouchWall", &Level13Controller::dontTouchWall)
        .Field("handAnim", &Level13Controller::handAnim)
        .Field("lockAnim", &Level13Controller::lockAnim)
        .Field("lvEye", &Level13Controller::lvEye)
        .Field("eyesAnim", &Level13Controller::eyesAnim)
        .Field("lidDoanim", &Level13Controller::lidDoanim)
        .Field("currentDirectStatus", &Level13Controller::currentDirectStatus)
        .Field("turnCorrectEyes", &Level13Controller::turnCorrectEyes)
        .Field("turnIncorrectEyes", &Level13Controller::turnIncorrectEyes)
        .Field("recordDirection", &Level13Controller::recordDirection)
        .Handler("OnLeftEarClick", &Level13Controller::OnLeftEarClick)
        .Handler("OnRightEarClick", &Level13Controller::OnRightEarClick)
        .Handler("OnNextStatus", &Level13Controller::OnNextStatus)
        .Handler("OnCloseDontTouchWall", &Level13Controller::OnCloseDontTouchWall)
        .Handler("OnPass", &Level13Controller::OnPass);
    return r;
}
const auto kReg = Registration();

constexpr float kHandReach = 0.3f;   // seconds from the tap to the first scratch
constexpr float kItchTime = 0.55f;   // seconds of scratching
constexpr float kEyeCentreTime = 0.25f;

}  // namespace

void Level13Controller::Start() {
    LevelInfomation::Start();
    // Answer indexes up to passCount - 1, so a count below 1 would give it no valid entry.
    if (passCount < 1) {
        engine::LogError("[Level13Controller] passCount must be at least 1, was " + std::to_string(passCount));
        passCount = 1;
    }
    // An answer of the right length is kept as the scene set it. The draw must come before
    // ShowEyesDirection, which reads it.
    if (direction.size() != size_t(passCount)) {
        engine::LogWarning("[Level13Controller] The scene's answer has " + std::to_string(direction.size()) +
                           " steps for a lock of " + std::to_string(passCount) + "; drawing one");
        DrawAnswer();
    }
    ShowEyesDirection();
}

// The step reaches passCount once the lock is open, one past the last answer. The clamp keeps the
// index inside: with four steps, step 4 reads entry 3.
Direction Level13Controller::Answer() const {
    return direction[size_t(std::min<int32_t>(currentDirectStatus, passCount - 1))];
}

// Each step is drawn on its own, so the same side can come up several times in a row.
void Level13Controller::DrawAnswer() {
    direction.assign(size_t(passCount), Direction::left);
    for (Direction& d : direction) d = engine::Random::Range(0, 2) == 0 ? Direction::left : Direction::right;
}

void Level13Controller::ShowEyesDirection() {
    std::vector<int32_t> remaining;
    for (int32_t i = 0; i < kEyes; ++i) remaining.push_back(i);
    turnCorrectEyes.clear();
    // Drawing without putting back gives five different eyes; the two left in remaining become the
    // ones that look the wrong way.
    for (int n = 0; n < kCorrectEyes; ++n) {
        const int index = engine::Random::Range(0, int(remaining.size()));
        turnCorrectEyes.push_back(remaining[size_t(index)]);
        remaining.erase(remaining.begin() + index);
    }
    turnIncorrectEyes = remaining;

    const bool left = Answer() == Direction::left;
    auto turn = [this](const std::vector<int32_t>& eyes, const char* tweenId) {
        for (int32_t i : eyes)
            if (size_t(i) < eyesAnim.size())
                if (engine::TweenAnimation* t = eyesAnim[size_t(i)].Get()) t->DORestartById(tweenId);
    };
    // For a left answer the five eyes restart GoLeft and the other two GoRight; for a right answer
    // the ids swap.
    turn(turnCorrectEyes, left ? "GoLeft" : "GoRight");
    turn(turnIncorrectEyes, left ? "GoRight" : "GoLeft");
}

void Level13Controller::OnLeftEarClick() { OnEarClick(Direction::left); }
void Level13Controller::OnRightEarClick() { OnEarClick(Direction::right); }

void Level13Controller::OnEarClick(Direction ear) {
    // The wall covers a step; this also holds if a tap slips through before it is up.
    if (itch_ == Itch::tapped || itch_ == Itch::itching || currentDirectStatus >= passCount) return;
    // Kept because the ear is judged later, in EndItchingEar or OnNextStatus. The phase must be
    // tapped before the sequence starts, or StartItchingEar would turn it away.
    recordDirection = ear;
    itch_ = Itch::tapped;
    StartSequence(ScratchEar(ear));
}

// Scratching starts 0.3 s after the tap and ends at 0.85 s at the latest, even if no animation
// event arrives. The wall stays up when this ends; OnCloseDontTouchWall lowers it.
engine::Sequence Level13Controller::ScratchEar(Direction ear) {
    SetActive(dontTouchWall, true);
    if (engine::Animator* hand = handAnim.Get()) hand->SetTrigger(ear == Direction::left ? K_LEFT_EAR : K_RIGHT_EAR);
    engine::Tweens::Play("GoStartPosition");
    co_await engine::Wait(kHandReach);
    StartItchingEar();
    co_await engine::Wait(kItchTime);
    EndItchingEar();
}

// Only a fresh tap gets through, so whichever of the animation event and the sequence comes second
// does nothing.
void Level13Controller::StartItchingEar() {
    if (itch_ != Itch::tapped) return;
    itch_ = Itch::itching;
    engine::Audio::Play("L13_Ear");
    engine::Tweens::Pause("LeftIdle");
    engine::Tweens::Pause("RightIdle");
    for (const auto& handle : lvEye)
        if (level13Eye* eye = handle.Get())
            engine::Tween::LocalMove(eye->transform(), {0, 0, 0}, kEyeCentreTime);
    engine::Tweens::PlayForward("GoBig");
}

void Level13Controller::EndItchingEar() {
    if (itch_ != Itch::itching) return;
    itch_ = Itch::done;
    // With four steps this is the right ear at step 3. Moving the step to 4 makes OnNextStatus
    // return early and OnEarClick ignore further taps. A wrong ear here, or any ear at an earlier
    // step, leaves the verdict to OnNextStatus.
    if (currentDirectStatus == passCount - 1 && Answer() == recordDirection) {
        if (engine::TweenAnimation* lid = lidDoanim.Get()) lid->DOPlay();
        currentDirectStatus = passCount;
        if (engine::Animator* lock = lockAnim.Get()) lock->SetInteger(K_LOCK_STATUS, currentDirectStatus);
        engine::Audio::Play("U1_Unlock");
        return;
    }
    engine::Tweens::PlayBackwards("GoBig");
}

void Level13Controller::OnNextStatus() {
    if (currentDirectStatus >= passCount) return;
    if (Answer() == recordDirection) {
        ++currentDirectStatus;
        if (engine::Animator* lock = lockAnim.Get()) lock->SetInteger(K_LOCK_STATUS, currentDirectStatus);
        engine::Audio::Play("L13_Lock");
    } else {
        // A wrong ear costs all progress, and the new answer makes what was learned from the old
        // one useless.
        currentDirectStatus = 0;
        if (engine::Animator* lock = lockAnim.Get()) {
            lock->SetTrigger(K_FALSE);
            lock->SetInteger(K_LOCK_STATUS, 0);
        }
        DrawAnswer();
    }
    // Comes last because it reads both the step and the answer changed above.
    ShowEyesDirection();
}

void Level13Controller::OnCloseDontTouchWall() { SetActive(dontTouchWall, false); }

// Starts the lid only; the lock step and the itch phase stay as they are.
void Level13Controller::OnPass() {
    if (engine::TweenAnimation* lid = lidDoanim.Get()) lid->DOPlay();
}

}  // namespace Amberlane::Level
