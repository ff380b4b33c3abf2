/*
 * Decides when a row of fish shows the wanted signs and then plays the ending. Each fish calls
 * Check after a change; Check compares the row through AllMatch and, the first time it fits,
 * blocks further touches and starts the light, the sound and the pass, each with its own delay.
 */
#include "game/levelcontroller/Level28Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/levelitem/Level28Fish.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level28Controller> Registration() {
    engine::Register<Level28Controller> r("Level28Controller");
    LevelInfomationFields(r)
        .Field("logo", &Level28Controller::logo)
        .Field("answer", &Level28Controller::answer)
        .Field("fish", &Level28Controller::fish)
        .Field("dontTouchWall", &Level28Controller::dontTouchWall);
    return r;
}
const auto kReg = Registration();

constexpr float kLightDelay = 1.2f;
constexpr float kSoundDelay = 1.0f;
constexpr float kPassDelay = 5.0f;

}  // namespace

bool Level28Controller::AllMatch() const {
    // The answer sets the length: a missing fish counts as wrong, while fish beyond the last
    // answer are ignored.
    for (size_t i = 0; i < answer.size(); ++i) {
        const Level28Fish* f = i < fish.size() ? fish[i].Get() : nullptr;
        if (!f || f->status != answer[i]) return false;
    }
    return true;
}

void Level28Controller::Check() {
    // Every fish checks when it changes, the first frame's included: the level is passed once.
    if (isSolved_ || !AllMatch()) return;
    isSolved_ = true;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    // The three delays run from the same moment: the sound at 1.0 second, the light at 1.2 and the
    // pass at 5.0.
    StartSequence(LightFish());
    engine::Audio::Play("U1_FishHead", 1.0f, kSoundDelay);
    OnLevelPass(kPassDelay);
}

engine::Sequence Level28Controller::LightFish() {
    co_await engine::Wait(kLightDelay);
    for (size_t i = 0; i < answer.size() && i < fish.size(); ++i)
        if (Level28Fish* f = fish[i].Get()) f->Light();
}

}  // namespace Amberlane::Level
