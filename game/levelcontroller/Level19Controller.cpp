/*
 * Takes the theater from act to act and then from stage to stage. A tap raises the wall and starts
 * an act, and OnTheaterDone either lowers the wall for the next tap or, after the last act, books
 * the stage change. That change runs through OnSetStatus, OnStartBlackScreen and OnSetGround: the
 * number moves on first, and the pictures are swapped by the last call.
 */
#include "game/levelcontroller/Level19Controller.h"

#include "engine/core/Registry.h"
#include "game/controller/MainController.h"
#include "game/levelitem/Level19Theater.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

engine::Register<Level19Controller> Registration() {
    engine::Register<Level19Controller> r("Level19Controller");
    LevelInfomationFields(r)
        .Field("theater", &Level19Controller::theater)
        .Field("ground1", &Level19Controller::ground1)
        .Field("ground2", &Level19Controller::ground2)
        .Field("ground3", &Level19Controller::ground3)
        .Field("donttouchWall", &Level19Controller::donttouchWall)
        .Field("theaterAnim", &Level19Controller::theaterAnim)
        .Field("blackscreenDoaim", &Level19Controller::blackscreenDoaim)
        .Field("theaterStatus", &Level19Controller::theaterStatus)
        .Field("status", &Level19Controller::status)
        .Handler("OnTheaterClick", &Level19Controller::OnTheaterClick)
        .Handler("OnSetGround", &Level19Controller::OnSetGround)
        .Handler("SetDonttouchWall", &Level19Controller::SetDonttouchWall)
        .Handler("OnSetStatus", &Level19Controller::OnSetStatus)
        .Handler("OnStartBlackScreen", &Level19Controller::OnStartBlackScreen);
    return r;
}
const auto kReg = Registration();

constexpr float kStageChangeDelay = 1.0f;

}  // namespace

void Level19Controller::OnTheaterClick() {
    if (theaterStatus >= kActs) return;
    SetActive(donttouchWall, true);
    ++theaterStatus;
    // theaterStatus has already been raised, so the first tap gives the animator 1 but asks the
    // theater for state 0; the fifth gives 5 and 4.
    if (engine::Animator* anim = theaterAnim.Get()) anim->SetInteger(K_STATUS, theaterStatus);
    if (Level19Theater* t = theater.Get()) t->PlayState(theaterStatus - 1);
}

void Level19Controller::OnTheaterDone() {
    if (theaterStatus < kActs) {
        SetActive(donttouchWall, false);
        return;
    }
    // An act with a second Finish event must not move the stage on twice.
    if (actsOver_) return;
    actsOver_ = true;
    // Owned by the level: leaving the scene first drops the call.
    Controller::MainController::Get().Timer([this] { OnSetStatus(); }, kStageChangeDelay, this);
}

void Level19Controller::OnSetStatus() {
    // A second call during the black would raise status from 0 to 2, and OnSetGround would then
    // show ground3 with ground1 never hidden.
    if (transitioning_) return;
    ++status;
    OnStartBlackScreen();
}

// Also a handler of its own: called directly, it plays the black without changing status.
void Level19Controller::OnStartBlackScreen() {
    transitioning_ = true;
    SetActive(donttouchWall, true);
    if (engine::TweenAnimation* black = blackscreenDoaim.Get()) black->DORestart();
}

void Level19Controller::OnSetGround() {
    // Opens the way for the next OnSetStatus. The wall stays up here, and lowering it is left to
    // SetDonttouchWall.
    transitioning_ = false;
    if (status == 1) {
        SetActive(ground1, false);
        SetActive(ground2, true);
    } else if (status == 2) {
        SetActive(ground2, false);
        SetActive(ground3, true);
    }
}

void Level19Controller::SetDonttouchWall(bool value) { SetActive(donttouchWall, value); }

}  // namespace Amberlane::Level
