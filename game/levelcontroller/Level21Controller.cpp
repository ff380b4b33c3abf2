/*
 * Waits for a finger to lift and opens the lock if the three marks are then close together. Update
 * asks InputController first, so the distances are measured only on a release. The first success
 * sets isUnlocked, which ends the checks, then puts up the wall and starts the tweens and the
 * sound.
 */
#include "game/levelcontroller/Level21Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/controller/InputController.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level21Controller> Registration() {
    engine::Register<Level21Controller> r("Level21Controller");
    LevelInfomationFields(r)
        .Field("doAnim", &Level21Controller::doAnim)
        .Field("checkPoint", &Level21Controller::checkPoint)
        .Field("range", &Level21Controller::range)
        .Field("dontTouchWall", &Level21Controller::dontTouchWall)
        .Field("isUnlocked", &Level21Controller::isUnlocked);
    return r;
}
const auto kReg = Registration();

}  // namespace

bool Level21Controller::MarksTogether() const {
    if (checkPoint.size() < 3) return false;
    const engine::GameObject* m0 = checkPoint[0].Get();
    const engine::GameObject* m1 = checkPoint[1].Get();
    const engine::GameObject* m2 = checkPoint[2].Get();
    if (!m0 || !m1 || !m2) return false;
    // The first and third marks are not compared. With range 1, marks at x = 0, 1 and 1.9 open the
    // lock, since 0.9 is under 1 and exactly 1 is allowed for the first two. At 0, 0.5 and 1.5 it
    // stays shut.
    const engine::Vec3 p0 = m0->transform().position();
    const engine::Vec3 p1 = m1->transform().position();
    const engine::Vec3 p2 = m2->transform().position();
    // The outer pair must be strictly within range; the inner pair may sit right on it.
    return engine::Vec3::Distance(p1, p2) < range && engine::Vec3::Distance(p0, p1) <= range;
}

void Level21Controller::Update() {
    if (isUnlocked || !Controller::InputController::instance().LeftUpForAnyDirection()) return;
    if (!MarksTogether()) return;
    isUnlocked = true;
    Utility::SetActive(dontTouchWall, true);
    engine::Tweens::Play("Mark");
    engine::Tweens::Play("Fade");
    engine::Audio::Play("L21_Lock");
}

}  // namespace Amberlane::Level
