/*
 * A press swaps the sprite, plays the shutter sound and passes the click to the level controller;
 * a release only swaps the sprite back, so the picture is asked for on the way down.
 */
#include "game/levelitem/Level8_ControllerItem.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "game/levelcontroller/Level8Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level8_ControllerItem>("Level8_ControllerItem")
                      .Field("lv8Controller", &Level8_ControllerItem::lv8Controller)
                      .Field("mainRenderer", &Level8_ControllerItem::mainRenderer)
                      .Field("downSprite", &Level8_ControllerItem::downSprite)
                      .Field("upSprite", &Level8_ControllerItem::upSprite);

}  // namespace

// The renderer and the controller are checked separately, so a missing one does not hold up the
// other.
void Level8_ControllerItem::OnMouseDown() {
    if (engine::SpriteRenderer* r = mainRenderer.Get()) r->SetSprite(downSprite);
    engine::Audio::Play("U1_Shutter");
    if (Level8Controller* ctrl = lv8Controller.Get()) ctrl->OnControllerClick();
}

void Level8_ControllerItem::OnMouseUp() {
    if (engine::SpriteRenderer* r = mainRenderer.Get()) r->SetSprite(upSprite);
}

}  // namespace Amberlane::Level
