/*
 * Runs a show-and-repeat game: a coroutine fires the round's triggers on the hand, and taps are
 * matched against the same list. That list, animationName, is built from status by LoadRound and
 * read by both the demonstration and the answer check. A tap goes through OnItemClick and
 * CheckAnswer, and once the blood mark has arrived PassRound loads the next round or passes the
 * level. The idle clock in Update stops when it starts a demonstration, and a demonstration that
 * runs to its end starts it again.
 */
#include "game/levelcontroller/Level16Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

// The numbers repeat the values of Lv16Action, so a changed enumerator has to be changed here too.
const bool kActionNames = engine::RegisterEnum<Lv16Action>(
    {{"arm", 0}, {"foreFinger", 1}, {"middleFinger", 2}, {"ringFinger", 3}, {"littelFinger", 4}});

engine::Register<Level16Controller> Registration() {
    engine::Register<Level16Controller> r("Level16Controller");
    LevelInfomationFields(r)
        .Field("anim", &Level16Controller::anim)
        .Field("replayAnimationTime", &Level16Controller::replayAnimationTime)
        .Field("animationSpeed", &Level16Controller::animationSpeed)
        .Field("blood", &Level16Controller::blood)
        .Field("dontTouchWall", &Level16Controller::dontTouchWall)
        .Field("bloodPos", &Level16Controller::bloodPos)
        .Field("round1Action", &Level16Controller::round1Action)
        .Field("round2Action", &Level16Controller::round2Action)
        .Field("round3Action", &Level16Controller::round3Action)
        .Field("ground1", &Level16Controller::ground1)
        .Field("ground2", &Level16Controller::ground2)
        .Field("blackScreenDoanim", &Level16Controller::blackScreenDoanim)
        .Field("status", &Level16Controller::status)
        .Field("time", &Level16Controller::time)
        .Field("startTime", &Level16Controller::startTime)
        .Field("onceClick", &Level16Controller::onceClick)
        .Field("animationName", &Level16Controller::animationName)
        .Field("answerName", &Level16Controller::answerName)
        .Handler("OnItemClick", &Level16Controller::OnItemClick)
        .Handler("OnNextGround", &Level16Controller::OnNextGround)
        .Handler("OnChangeGround", &Level16Controller::OnChangeGround)
        .Handler("ResetTime", &Level16Controller::ResetTime);
    return r;
}
const auto kReg = Registration();

constexpr float kFingerOffset = 1.083f;  // seconds into the sound: the knuckle's click
constexpr float kBloodMoveTime = 1.5f;
// About eleven and a half days of idling, so after the last round Update starts no more
// demonstrations in practice.
constexpr float kNoReplay = 999999;

}  // namespace

std::string Level16Controller::TriggerOf(Lv16Action action) {
    switch (action) {
        case Lv16Action::arm: return "IsArm";
        case Lv16Action::foreFinger: return "IsForeFinger";
        case Lv16Action::middleFinger: return "IsMiddleFinger";
        case Lv16Action::ringFinger: return "IsRingFinger";
        case Lv16Action::littelFinger: return "IsLittleFinger";
    }
    return {};
}

// A list already filled through its registered field is kept; only an empty one is built from the
// round's actions.
void Level16Controller::Awake() {
    if (animationName.empty()) LoadRound();
}

void Level16Controller::LoadRound() {
    const std::vector<Lv16Action>* actions = status == 1   ? &round1Action
                                             : status == 2 ? &round2Action
                                             : status == 3 ? &round3Action
                                                           : nullptr;
    // Cleared before the check, so a round without actions leaves the list empty rather than
    // holding the previous round's triggers.
    animationName.clear();
    if (!actions || actions->empty()) {
        engine::LogError("Level16 : is not any sction with " + std::to_string(status) + " round");
        return;
    }
    // A value outside the enum yields an empty trigger and is dropped, which makes the sequence
    // shorter than the action list.
    for (Lv16Action action : *actions)
        if (std::string trigger = TriggerOf(action); !trigger.empty()) animationName.push_back(std::move(trigger));
}

void Level16Controller::OnNextGround() {
    // Nothing in this class clears onceClick again, so the black screen is started from here once.
    if (onceClick) return;
    onceClick = true;
    if (engine::TweenAnimation* black = blackScreenDoanim.Get()) black->DORestart();
}

void Level16Controller::OnChangeGround() {
    SetActive(ground1, false);
    SetActive(ground2, true);
    // The idle clock runs from the start, so a player who never finds the ring still sees
    // the first demonstration.
    time = 0;
    startTime = true;
}

void Level16Controller::Update() {
    if (startTime) time += float(engine::Time::deltaTime);
    if (time > replayAnimationTime) {
        // Stopped before the demonstration starts, because the end of the demonstration sets it
        // again. The moves themselves thus don't count as idle time: five of them take 5 x 0.367 =
        // 1.835 seconds.
        startTime = false;
        OnPlayAnimation();
        time = 0;
    }
}

void Level16Controller::OnPlayAnimation() {
    if (animationName.empty()) LoadRound();
    // Only the demonstration before this one stops; a round's pass under way goes on.
    StartSequence(PlayDemonstration(++demonstration_));
}

// The generation is the value demonstration_ had at the start, and it is compared again after each
// wait. If the ring is pulled twice, the first run holds 1, wakes to find 2 and ends without
// touching the clock or the wall; the second carries on.
engine::Sequence Level16Controller::PlayDemonstration(int generation) {
    const std::vector<std::string> names = animationName;  // a round may pass while it plays
    for (const std::string& name : names) {
        if (generation != demonstration_) co_return;
        if (engine::Animator* hand = anim.Get()) hand->SetTrigger(name);
        engine::Audio::Play("L16_Finger", 1.0f, 0.0f, kFingerOffset);
        co_await engine::Wait(animationSpeed);
    }
    if (generation != demonstration_) co_return;
    startTime = true;
    SetActive(dontTouchWall, false);
}

// The name has to be a trigger name such as "IsArm", since it is both fired on the hand and
// compared with the entries of animationName.
void Level16Controller::OnItemClick(const std::string& name) {
    if (roundPassing_) return;
    time = 0;
    engine::Audio::Play("L16_Finger", 1.0f, 0.0f, kFingerOffset);
    if (engine::Animator* hand = anim.Get()) hand->SetTrigger(name);
    if (answerName.empty()) {
        answerName.push_back(name);
        return;
    }
    // A wrong tap needs no reset. If the round is IsArm, IsForeFinger and the taps are IsArm,
    // IsArm, IsForeFinger, the third tap pushes out the first and the remaining two match.
    answerName.push_back(name);
    // A sliding window of the latest taps, as long as the round's sequence.
    if (answerName.size() > animationName.size()) answerName.erase(answerName.begin());
    CheckAnswer();
}

void Level16Controller::CheckAnswer() {
    // Without the test for an empty sequence the loop would have nothing to compare, and the
    // answer would count as right.
    if (animationName.empty() || answerName.size() < animationName.size()) return;
    for (size_t i = 0; i < animationName.size(); ++i)
        if (answerName[i] != animationName[i]) return;
    // Both are set before the branch below because PassRound clears them when another round
    // follows.
    roundPassing_ = true;
    SetActive(dontTouchWall, true);
    engine::Audio::Play("U1_Blood");
    engine::GameObject* mark = blood.Get();
    // Round 1 uses entry 0. A status of 0 would wrap to a huge index and fail the range test, and
    // the round then passes at once without moving the mark.
    const size_t slot = size_t(status - 1);
    if (!mark || slot >= bloodPos.size()) {
        PassRound();
        return;
    }
    // The callback comes 1.5 seconds later, so it looks the controller up through a handle instead
    // of trusting a raw pointer.
    engine::Handle<Level16Controller> self(this);
    engine::Tween::LocalMove(mark->transform(), bloodPos[slot], kBloodMoveTime)
        .SetLink(*mark)
        .OnComplete([self] {
            if (Level16Controller* c = self.Get()) c->PassRound();
        });
}

void Level16Controller::PassRound() {
    time = 0;
    if (status >= kRounds) {
        // roundPassing_ stays true on this path, so taps after the last round are ignored.
        replayAnimationTime = kNoReplay;
        OnLevelPass();
        return;
    }
    // Has to come before LoadRound, which picks the actions by status.
    ++status;
    ++demonstration_;  // a demonstration of the old round stops
    LoadRound();
    // Taps left over from the old round must not count towards the new sequence.
    answerName.clear();
    roundPassing_ = false;
    SetActive(dontTouchWall, false);
}

}  // namespace Amberlane::Level
