/*
 * Polls both bottles on every frame and, once both are full, closes them with the "Cover" tween
 * and raises the touch wall. isCover makes this happen a single time.
 */
#include "game/levelcontroller/Level52Controller.h"

#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/levelitem/Level52Items.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level52Controller> Registration() {
    engine::Register<Level52Controller> r("Level52Controller");
    LevelInfomationFields(r)
        .Field("dontTouchWall", &Level52Controller::dontTouchWall)
        .Field("momBottle", &Level52Controller::momBottle)
        .Field("dadBottle", &Level52Controller::dadBottle)
        .Field("doAnim", &Level52Controller::doAnim)
        .Field("isCover", &Level52Controller::isCover)
        .Handler("PlayBottleDoanim", &Level52Controller::PlayBottleDoanim);
    return r;
}
const auto kReg = Registration();

// An unset or destroyed bottle counts as not full, so the covers stay open without it.
bool Full(const engine::Handle<Level52Bottle>& bottle) {
    const Level52Bottle* b = bottle.Get();
    return b && b->status() == Level52Controller::kPlacesPerBottle;
}

}  // namespace

void Level52Controller::PlayBottleDoanim() { engine::Tweens::Restart("Bottle"); }

void Level52Controller::Update() {
    if (isCover || !Full(momBottle) || !Full(dadBottle)) return;
    // Set before the tween starts; otherwise the next frame would play it again, as the bottles
    // remain full.
    isCover = true;
    engine::Tweens::Play("Cover");
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
}

}  // namespace Amberlane::Level
