/*
 * Runs the stages of the eye grid, from the opening demonstration to the pass. Start launches
 * Demonstrate, which moves one eye along s1ItemTrack and then takes dontTouchWall away. After that
 * a released eye leads to CheckAnswer, which looks at the list chosen by status; a full list puts
 * the wall up, starts that stage's tween and raises status. SetDoorMoveDone then takes the wall
 * down for the next stage or, after the last, passes the level.
 */
#include "game/levelcontroller/Level20Controller.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/levelitem/Level20Items.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

engine::Register<Level20Controller> Registration() {
    engine::Register<Level20Controller> r("Level20Controller");
    LevelInfomationFields(r)
        .Field("continueImage", &Level20Controller::continueImage)
        .Field("doAnim", &Level20Controller::doAnim)
        .Field("s1AnswerList", &Level20Controller::s1AnswerList)
        .Field("s2AnswerList", &Level20Controller::s2AnswerList)
        .Field("s3AnswerList", &Level20Controller::s3AnswerList)
        .Field("s4AnswerList", &Level20Controller::s4AnswerList)
        .Field("s1ItemTrack", &Level20Controller::s1ItemTrack)
        .Field("s1EyeItem", &Level20Controller::s1EyeItem)
        .Field("dontTouchWall", &Level20Controller::dontTouchWall)
        .Field("status", &Level20Controller::status)
        .Handler("SetDoorMoveDone", &Level20Controller::SetDoorMoveDone);
    return r;
}
const auto kReg = Registration();

constexpr float kDemoStartDelay = 1.0f;
constexpr float kDemoStepTime = 0.3f;
constexpr float kPassDelay = 2.0f;

}  // namespace

void Level20Controller::Start() {
    LevelInfomation::Start();
    StartSequence(Demonstrate());
}

engine::Sequence Level20Controller::Demonstrate() {
    co_await engine::Wait(kDemoStartDelay);
    engine::GameObject* eye = s1EyeItem.Get();
    engine::GameObject* last = nullptr;
    for (const auto& square : s1ItemTrack) {
        engine::GameObject* s = square.Get();
        // A missing square is skipped without sound or pause. With no eye the loop does nothing,
        // yet the wall still comes down at the end.
        if (!s || !eye) continue;
        engine::Audio::Play("U1_Connect");
        eye->transform().SetParent(&s->transform(), false);
        eye->transform().SetLocalPosition({0, 0, 0});
        last = s;
        co_await engine::Wait(kDemoStepTime);
    }
    // The walk moved only the transform, so the eye's item is told the index of the last square
    // reached.
    if (eye && last)
        if (auto* item = eye->GetComponent<Level20EyeItem>())
            if (auto* square = last->GetComponent<Level20Square>()) item->SetCurrentIndex(square->squareIndex);
    SetActive(dontTouchWall, false);
}

void Level20Controller::OnEyeReleased() {
    dragingItem = engine::Handle<Level20EyeItem>();
    CheckAnswer();
}

const std::vector<engine::Handle<engine::GameObject>>* Level20Controller::AnswerList() const {
    switch (status) {
        case 1: return &s1AnswerList;
        case 2: return &s2AnswerList;
        case 3: return &s3AnswerList;
        case 4: return &s4AnswerList;
        default: return nullptr;
    }
}

void Level20Controller::CheckAnswer() {
    const auto* answer = AnswerList();
    // An empty list has to stop here: it would run through the loop below with nothing to fail on
    // and open the door.
    if (!answer || answer->empty()) {
        engine::LogError("[Level 20] Check Answer List is null, Pleace check status or answer list.");
        return;
    }
    for (const auto& square : *answer) {
        engine::GameObject* s = square.Get();
        // A child of any kind fills a square, so it doesn't matter which eye sits where. One empty
        // or missing square ends the check.
        if (!s || s->transform().childCount() == 0) return;
    }
    SetActive(dontTouchWall, true);
    // The name uses the stage just solved, "Status2" for stage 2, so status may only be raised
    // after this line.
    engine::Tweens::Play("Status" + std::to_string(status));
    engine::Audio::Play("L20_WoodenDoorOpen");
    ++status;
}

void Level20Controller::SetDoorMoveDone() {
    // CheckAnswer has already raised status: the first door ends here with 2, the fourth with 5.
    if (status != kStages + 1) {
        SetActive(dontTouchWall, false);
        return;
    }
    // Each door tween of the last stage ends here; the level passes once.
    if (passed_) return;
    passed_ = true;
    if (engine::Image* image = continueImage.Get()) image->SetRaycastTarget(true);
    engine::Audio::Play("U1_FishHead");
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
