/*
 * Passes taps and animation events of the drops on to the level's controller, which decides what
 * they lead to. Offer gives a drop its look and its answer together, and the next tap reports that
 * answer with the drop's direction. The callback component keeps no state beyond its controller
 * handle, and without a controller these calls do nothing.
 */
#include "game/levelitem/Level34Drops.h"

#include "engine/core/Registry.h"
#include "game/levelcontroller/Level34Controller.h"

namespace Amberlane::Level {
namespace {

// These names and numbers repeat the enums in the header by hand, so a value added or moved there
// must be changed here as well.
const bool kAnswerNames = engine::RegisterEnum<Lv34Answer>({{"correct", 0}, {"wrong", 1}, {"reset", 2}});
const bool kDirectionNames = engine::RegisterEnum<Lv34Direction>({{"left", 0}, {"middle", 1}, {"right", 2}});

const auto kDropsReg = engine::Register<Level34Drops>("Level34Drops")
                           .Field("lv34Ctrl", &Level34Drops::lv34Ctrl)
                           .Field("spriteRen", &Level34Drops::spriteRen)
                           .Field("currentAnswer", &Level34Drops::currentAnswer)
                           .Field("direction", &Level34Drops::direction)
                           .Handler("OnClick", &Level34Drops::OnClick);

const auto kCallbackReg = engine::Register<Level34DropsCallback>("Level34DropsCallback")
                              .Field("lv34Ctrl", &Level34DropsCallback::lv34Ctrl)
                              .Handler("OnSetFish", &Level34DropsCallback::OnSetFish)
                              .Handler("OnSetDrops", &Level34DropsCallback::OnSetDrops)
                              .Handler("OpenCollider", &Level34DropsCallback::OpenCollider);

}  // namespace

void Level34Drops::OnClick() {
    if (Level34Controller* ctrl = lv34Ctrl.Get()) ctrl->OnDropsClick(currentAnswer, direction);
}

// The answer is stored even when there is no renderer, so a tap reports the new offer though the
// picture could not change. The direction is left alone.
void Level34Drops::Offer(const engine::AssetRef<engine::SpriteAsset>& look, Lv34Answer answer) {
    currentAnswer = answer;
    if (engine::SpriteRenderer* ren = spriteRen.Get()) ren->sprite = look;
}

void Level34DropsCallback::OnSetFish() {
    if (Level34Controller* ctrl = lv34Ctrl.Get()) ctrl->OnSetFish();
}

void Level34DropsCallback::OnSetDrops() {
    if (Level34Controller* ctrl = lv34Ctrl.Get()) ctrl->OnSetDrops();
}

void Level34DropsCallback::OpenCollider() {
    if (Level34Controller* ctrl = lv34Ctrl.Get()) ctrl->OpenCollider();
}

}  // namespace Amberlane::Level
