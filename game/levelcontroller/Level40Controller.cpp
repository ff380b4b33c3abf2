/*
 * Decides whether the lock on the level's box opens. Check runs after a tap, compares each item's
 * status with the answer at the same index, and on a full match sets off the wall, the lock's
 * trigger, the sound and the lid's tween.
 */
#include "game/levelcontroller/Level40Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/levelitem/Level40Item.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level40Controller> Registration() {
    engine::Register<Level40Controller> r("Level40Controller");
    LevelInfomationFields(r)
        .Field("topBoxDoanim", &Level40Controller::topBoxDoanim)
        .Field("lockAnim", &Level40Controller::lockAnim)
        .Field("answer", &Level40Controller::answer)
        .Field("mark", &Level40Controller::mark)
        .Field("dontTouchWall", &Level40Controller::dontTouchWall)
        .Handler("Check", &Level40Controller::Check);
    return r;
}
const auto kReg = Registration();

}  // namespace

// The box opens once, when every item shows its answer at the same time.
void Level40Controller::Check() {
    // Equal sizes keep answer[k] in range below, and an empty list would otherwise count as
    // solved.
    if (opened_ || mark.empty() || mark.size() != answer.size()) return;
    for (size_t k = 0; k < mark.size(); ++k) {
        const Level40Item* item = mark[k].Get();
        // A dead handle counts as a wrong mark.
        if (!item || item->status != answer[k]) return;
    }
    opened_ = true;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    if (engine::Animator* anim = lockAnim.Get()) anim->SetTrigger(K_UNLOCK);
    engine::Audio::Play("U1_Unlock");
    if (engine::TweenAnimation* lid = topBoxDoanim.Get()) lid->DOPlay();
}

}  // namespace Amberlane::Level
