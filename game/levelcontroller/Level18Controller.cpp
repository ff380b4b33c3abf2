/*
 * Turns each cut into one step along a row of hearts, with status as the count of cuts and the
 * index of the heart now shown. Cut swaps that heart for its sheet and shows the next; the sixth
 * starts the black screen, and ChangeGround swaps the stages.
 */
#include "game/levelcontroller/Level18Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

engine::Register<Level18Controller> Registration() {
    engine::Register<Level18Controller> r("Level18Controller");
    LevelInfomationFields(r)
        .Field("status", &Level18Controller::status)
        .Field("ground1", &Level18Controller::ground1)
        .Field("ground2", &Level18Controller::ground2)
        .Field("heart", &Level18Controller::heart)
        .Field("heart_Sheet", &Level18Controller::heart_Sheet)
        .Field("cutHadle", &Level18Controller::cutHadle)
        .Field("blackScreenDoanim", &Level18Controller::blackScreenDoanim)
        .Handler("Cut", &Level18Controller::Cut)
        .Handler("ChangeGround", &Level18Controller::ChangeGround);
    return r;
}
const auto kReg = Registration();

template <class T>
void SetActiveAt(const std::vector<T>& list, int32_t index, bool on) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index >= 0 && size_t(index) < list.size()) SetActive(list[size_t(index)], on);
}

}  // namespace

void Level18Controller::Cut() {
    // Once status is 6, further strokes neither move the zones nor start the transition again.
    if (status >= kHearts) return;
    engine::LogInfo("CUT");
    engine::Audio::Play("L18_Cut");
    if (Function::CutHadle* cut = cutHadle.Get()) {
        cut->SetColliderPositionWithAddition({kHeartSpacing, 0});
        cut->SetColliderEnabled(true);
    }
    // On the third cut status is 2: heart 2 goes, sheet 2 appears, status becomes 3 and heart 3
    // shows. The sixth cut shows heart 6, hence the seventh entry.
    SetActiveAt(heart, status, false);
    SetActiveAt(heart_Sheet, status, true);
    ++status;
    SetActiveAt(heart, status, true);
    if (status == kHearts)
        if (engine::TweenAnimation* black = blackScreenDoanim.Get()) black->DOPlay();
}

void Level18Controller::ChangeGround() {
    SetActive(ground1, false);
    SetActive(ground2, true);
}

}  // namespace Amberlane::Level
