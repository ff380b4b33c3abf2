/*
 * Keeps the rules of a memory game of coloured eyes and its ending. Eyes report to OnClick, which
 * remembers the first of a pair in recordEyes and currentEye and judges the second by colour. A
 * wrong pair goes to CloseEveryEye, a full board to ArmGrayEye, and both work after a wait. Once
 * ArmGrayEye has set isHole, a click leads straight to the pass.
 */
#include "game/levelcontroller/Level26Controller.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/levelitem/Level26Eye.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level26Controller> Registration() {
    engine::Register<Level26Controller> r("Level26Controller");
    LevelInfomationFields(r)
        .Field("holeEye", &Level26Controller::holeEye)
        .Field("grayEyelid", &Level26Controller::grayEyelid)
        .Field("fishAnim", &Level26Controller::fishAnim)
        .Field("closeEyelidTime", &Level26Controller::closeEyelidTime)
        .Field("eyes", &Level26Controller::eyes)
        .Field("recordEyes", &Level26Controller::recordEyes)
        .Field("currentEye", &Level26Controller::currentEye)
        .Field("clickCount", &Level26Controller::clickCount)
        .Field("isHole", &Level26Controller::isHole);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 2.5f;   // the fish darts off first
constexpr float kBoardDoneWait = 2;  // seconds before the gray eye shuts

}  // namespace

void Level26Controller::OnClick(Eye clickEye, Level26Eye& eye) {
    if (isHole) {
        if (engine::Animator* fish = fishAnim.Get()) fish->SetTrigger(K_ON_SHAKE);
        OnLevelPass(kPassDelay);
        engine::Audio::Play("L26_Fish_Quick");
        eye.CloseCollider();
        return;
    }
    // Covers only `eyes`; the gray eye has its own collider. The first tap and a right pair switch
    // them on again at once, but after a wrong pair they stay off until CloseEveryEye has
    // finished, so no third eye joins in during the wait.
    SetColliders(false);
    if (clickCount == 0) {
        currentEye = clickEye;
        recordEyes = &eye;
        clickCount = 1;
        OpenClosedEyes();
        return;
    }
    // The pair ends here whatever its colours: red then red, or red then blue, both take the count
    // from 1 back to 0, and the next tap counts as a first one.
    clickCount = 0;
    if (clickEye == currentEye) {
        if (Level26Eye* first = recordEyes.Get()) first->SetOpen(true);
        eye.SetOpen(true);
        recordEyes = nullptr;
        OpenClosedEyes();
        // An empty handle counts as open, so a missing eye can't keep the board from being
        // finished.
        const bool allOpen = std::all_of(eyes.begin(), eyes.end(), [](const auto& e) {
            const Level26Eye* x = e.Get();
            return !x || x->isOpen();
        });
        // isBoardDone_ keeps a later matching pair from starting ArmGrayEye a second time.
        if (allOpen && !isBoardDone_) {
            isBoardDone_ = true;
            StartSequence(ArmGrayEye());
        }
    } else {
        StartSequence(CloseEveryEye());
    }
}

void Level26Controller::SetColliders(bool on) {
    for (const auto& e : eyes)
        if (Level26Eye* x = e.Get()) {
            if (on) x->OpenCollider();
            else x->CloseCollider();
        }
}

void Level26Controller::OpenClosedEyes() { SetColliders(true); }

engine::Sequence Level26Controller::CloseEveryEye() {
    co_await engine::Wait(closeEyelidTime);
    for (const auto& e : eyes)
        if (Level26Eye* x = e.Get()) x->SetOpen(false);
    SetColliders(true);
}

engine::Sequence Level26Controller::ArmGrayEye() {
    co_await engine::Wait(kBoardDoneWait);
    if (Level26Eye* gray = grayEyelid.Get()) {
        gray->SetOpen(false);
        gray->OpenCollider();
    }
    if (engine::GameObject* hole = holeEye.Get()) hole->SetActive(true);
    // There is no wait between opening the gray eye's collider and this line, so a tap on it finds
    // isHole set and isn't taken for half of a pair.
    isHole = true;
}

}  // namespace Amberlane::Level
