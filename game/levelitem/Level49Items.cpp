/*
 * Reads a draggable knob's height as a value and handles a button that takes a picture. The slider
 * compares its world y with the last frame's and, after a move, recomputes the value before
 * raising onValueChange. The button swaps sprites and calls the controller on the press.
 */
#include "game/levelitem/Level49Items.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/levelcontroller/Level49Controller.h"

namespace Amberlane::Level {
namespace {

const auto kRegSlider = engine::Register<Level49Silder>("Level49Silder")
                            .Field("max", &Level49Silder::max)
                            .Field("min", &Level49Silder::min)
                            .Field("onValueChange", &Level49Silder::onValueChange);
const auto kRegButton = engine::Register<Level49ControllerItem>("Level49ControllerItem")
                            .Field("lv49Ctrl", &Level49ControllerItem::lv49Ctrl)
                            .Field("mainRenderer", &Level49ControllerItem::mainRenderer)
                            .Field("downSprite", &Level49ControllerItem::downSprite)
                            .Field("upSprite", &Level49ControllerItem::upSprite);

}  // namespace

void Level49Silder::Awake() {
    dValue_ = max - min;
    // A track of no length has no middle: the knob then reads as far out as it gets.
    if (dValue_ == 0) engine::LogError("[Level49Silder] max and min are equal; the slider reads 1");
    offset = transform().position().y;
    // Gives a valid reading from the start, without raising onValueChange.
    Measure();
}

void Level49Silder::Measure() {
    const float y = transform().position().y;
    // Distance from world y 0 over half the track, with the sign dropped. With max 3 and min -3, y
    // 1.5 gives 3 / 6 = 0.5, and both ends give 1. The track must therefore be centred on y 0.
    moveValue_ = dValue_ == 0 ? 1.f : std::fabs(2 * y / dValue_);
}

void Level49Silder::Update() {
    const float y = transform().position().y;
    distance = y - offset;
    // Stored before the early return, so distance is the move since the last frame, not since the
    // start.
    offset = y;
    if (distance == 0) return;
    // Measured before the event, so listeners find the new value.
    Measure();
    onValueChange.Invoke();
}

void Level49ControllerItem::OnMouseDown() {
    if (engine::SpriteRenderer* ren = mainRenderer.Get()) ren->SetSprite(downSprite.path);
    if (Level49Controller* ctrl = lv49Ctrl.Get()) ctrl->TakePicture();
}

void Level49ControllerItem::OnMouseUp() {
    if (engine::SpriteRenderer* ren = mainRenderer.Get()) ren->SetSprite(upSprite.path);
}

}  // namespace Amberlane::Level
