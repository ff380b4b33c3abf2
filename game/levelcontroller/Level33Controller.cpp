/*
 * Ties the vine's animation and the camera's tweens to the crank, frame by frame. Update reads
 * whether the crank's value changes and either runs both or holds both. The handlers change what
 * Update does next: the end of a leg moves status on, and the end of the growth sets isDone, which
 * takes the crank out of play.
 */
#include "game/levelcontroller/Level33Controller.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level33Controller> Registration() {
    engine::Register<Level33Controller> r("Level33Controller");
    LevelInfomationFields(r)
        .Field("lv33Pointer", &Level33Controller::lv33Pointer)
        .Field("cameraDoanim", &Level33Controller::cameraDoanim)
        .Field("dontTouchWall", &Level33Controller::dontTouchWall)
        .Field("VineAnim", &Level33Controller::VineAnim)
        .Field("status", &Level33Controller::status)
        .Field("isDone", &Level33Controller::isDone)
        .Handler("OnDoanimtionDone", &Level33Controller::OnDoanimtionDone)
        .Handler("OnPlayDone", &Level33Controller::OnPlayDone)
        .Handler("OnPlayPlantBloomAudio", &Level33Controller::OnPlayPlantBloomAudio);
    return r;
}
const auto kReg = Registration();

constexpr int32_t kLegs = 3;
constexpr const char* kLegIds[kLegs] = {"S1", "S2", "S3"};  // the camera's climb, leg by leg
constexpr float kPassDelay = 3.0f;
constexpr const char* kGrow = "L33_Plant_Grow";

}  // namespace

void Level33Controller::Update() {
    engine::Animator* vine = VineAnim.Get();
    // From here on the crank is not read, and the speed is put back to 1 so that the vine does not
    // stay frozen if the crank stops.
    if (isDone) {
        if (vine) vine->speed = 1;
        return;
    }
    const Level33Pointer* crank = lv33Pointer.Get();
    engine::TweenAnimation* camera = cameraDoanim.Get();
    if (crank && crank->isValueChange()) {
        // One growing sound at a time, however many frames the crank turns in.
        if (!engine::Audio::IsPlaying(kGrow)) engine::Audio::Play(kGrow);
        if (vine) vine->speed = 1;
        // A status of 2 plays "S2". After the third leg status is 4, so the camera gets no more
        // play calls while the vine can still grow.
        if (camera && status >= 1 && status <= kLegs) camera->DOPlayById(kLegIds[status - 1]);
    } else {
        if (vine) vine->speed = 0;
        if (camera) camera->DOPause();
    }
}

// Only the number changes here; the next leg starts in the first Update that finds the crank
// turning.
void Level33Controller::OnDoanimtionDone() { ++status; }

void Level33Controller::OnPlayDone() {
    // The vine's end may come round again while it sways: it is passed once.
    if (isDone) return;
    isDone = true;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
    engine::Audio::Play("L33_Plant_Idle");
}

void Level33Controller::OnPlayPlantBloomAudio() { engine::Audio::Play("L33_Plant_Bloom"); }

}  // namespace Amberlane::Level
