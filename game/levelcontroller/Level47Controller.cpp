/*
 * Runs a guessing loop over the shells: Start fills temp, and LookAtNextShell draws the next
 * target from it into clickNumber and turns the eyes to match. OnAnimalClick compares a tap with
 * clickNumber, then either moves on or starts over. temp leaves out the shell being looked at, so
 * a right tap that finds it empty is the last one.
 */
#include "game/levelcontroller/Level47Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level47Controller> Registration() {
    engine::Register<Level47Controller> r("Level47Controller");
    LevelInfomationFields(r)
        .Field("passWall", &Level47Controller::passWall)
        .Field("eyeRotateArray", &Level47Controller::eyeRotateArray)
        .Field("nautilusAnim", &Level47Controller::nautilusAnim)
        .Field("nautilusCollider", &Level47Controller::nautilusCollider)
        .Field("eyeLeft", &Level47Controller::eyeLeft)
        .Field("eyeRight", &Level47Controller::eyeRight)
        .Field("temp", &Level47Controller::temp)
        .Field("clickNumber", &Level47Controller::clickNumber)
        .Handler("OnAnimalClick", &Level47Controller::OnAnimalClick);
    return r;
}
const auto kReg = Registration();

constexpr float kEyeTurnTime = 1;  // seconds
constexpr float kPassDelay = 3;
constexpr float kTentacleVolume = 0.3f;
constexpr float kTentacleFade = 0.5f;

}  // namespace

void Level47Controller::Start() {
    LevelInfomation::Start();
    RefillShells();
    LookAtNextShell();
}

void Level47Controller::RefillShells() {
    temp.clear();
    for (int32_t k = 0; k < kShells; ++k) temp.push_back(k);
}

// Draws the next shell from those left and turns both eyes to it.
void Level47Controller::LookAtNextShell() {
    if (temp.empty()) return;
    // The drawn shell leaves temp at once: from {0, 1, 2, 3, 4}, at = 2 makes clickNumber 2 and
    // leaves {0, 1, 3, 4}, so no shell comes up twice in one order.
    const int at = engine::Random::Range(0, int(temp.size()));
    clickNumber = temp[size_t(at)];
    temp.erase(temp.begin() + at);
    // clickNumber is already set here, so a shell with no angle is still the one to tap; the eyes
    // just don't turn.
    if (clickNumber < 0 || size_t(clickNumber) >= eyeRotateArray.size()) return;
    const float angle = eyeRotateArray[size_t(clickNumber)].z;
    for (const auto* eye : {&eyeLeft, &eyeRight})
        if (engine::GameObject* e = eye->Get()) engine::Tween::Rotate(e->transform(), angle, kEyeTurnTime);
}

// An open shell has its collider off, so another tap on it can't count as a wrong one. Closing it
// turns the collider back on.
void Level47Controller::SetShell(int no, bool open) {
    if (no < 0) return;
    if (size_t(no) < nautilusAnim.size())
        if (engine::Animator* anim = nautilusAnim[size_t(no)].Get()) anim->SetBool(K_IS_OPEN, open);
    if (size_t(no) < nautilusCollider.size())
        if (engine::Collider2D* c = nautilusCollider[size_t(no)].Get()) c->SetEnabled(!open);
}

void Level47Controller::OnAnimalClick(int no) {
    if (no == clickNumber) {
        // Start's draw leaves four in temp, so four right taps draw again and the fifth passes.
        if (!temp.empty()) {
            LookAtNextShell();
        } else {
            OnLevelPass(kPassDelay);
            if (engine::GameObject* wall = passWall.Get()) wall->SetActive(true);
        }
        // Opens `no`, because LookAtNextShell may already have moved clickNumber on to the next
        // shell.
        SetShell(no, true);
        engine::Audio::Play("U1_Tentacle", kTentacleVolume);
        return;
    }
    RefillShells();
    LookAtNextShell();
    for (int k = 0; k < kShells; ++k) SetShell(k, false);
    engine::Audio::Stop("U1_Tentacle", kTentacleFade);
}

}  // namespace Amberlane::Level
