/*
 * Ends the level: the first LevelPass call raises the wall, if there is one, and reports the pass
 * with a two-second delay.
 */
#include "game/levelcontroller/Level50Controller.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level50Controller> Registration() {
    engine::Register<Level50Controller> r("Level50Controller");
    LevelInfomationFields(r)
        .Field("dontTouchWall", &Level50Controller::dontTouchWall)
        .Handler("LevelPass", &Level50Controller::LevelPass);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 2;  // seconds

}  // namespace

void Level50Controller::LevelPass() {
    // Every later release of the developed photo lands here again.
    if (passDeclared_) return;
    // Set before OnLevelPass, so a call arriving during the delay finds the pass already declared.
    passDeclared_ = true;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
