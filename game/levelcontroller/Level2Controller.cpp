/*
 * Checks whether a connector has been brought close enough to a tummy and, if so, plays the
 * ending. The scene calls OnCheckDistance; a miss changes nothing, so the player can try again.
 */
#include "game/levelcontroller/Level2Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level2Controller> Registration() {
    engine::Register<Level2Controller> r("Level2Controller");
    LevelInfomationFields(r)
        .Field("animBaby", &Level2Controller::animBaby)
        .Field("tummy", &Level2Controller::tummy)
        .Field("connector", &Level2Controller::connector)
        .Field("passDiatance", &Level2Controller::passDiatance)
        .Field("dontTouchWall", &Level2Controller::dontTouchWall)
        .Handler("OnCheckDistance", &Level2Controller::OnCheckDistance);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 4.0f;  // the baby lights up first

}  // namespace

void Level2Controller::OnCheckDistance() {
    engine::GameObject* t = tummy.Get();
    engine::GameObject* c = connector.Get();
    if (!t || !c) return;
    // The distance is taken between world positions and must be strictly smaller than
    // passDiatance: with a limit of 0.5, a gap of 0.4 connects and one of exactly 0.5 doesn't. A
    // limit of 0 could not be met at all.
    if (engine::Vec3::Distance(t->transform().position(), c->transform().position()) >= passDiatance) return;
    engine::Audio::Play("U1_PaDa");
    // No second plug-in: the wall takes every touch from here on.
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    if (engine::Animator* anim = animBaby.Get()) anim->SetTrigger("IsConnect");
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
