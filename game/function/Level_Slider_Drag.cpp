/*
 * Compares the object's world y with that of the frame before and announces a difference through
 * onValueChange, where the listener added in Awake sums it.
 */
#include "game/function/Level_Slider_Drag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Level_Slider_Drag>("Level_Slider_Drag")
                      .Field("max", &Level_Slider_Drag::max)
                      .Field("min", &Level_Slider_Drag::min)
                      .Field("onValueChange", &Level_Slider_Drag::onValueChange)
                      .Handler("OnValue", &Level_Slider_Drag::OnValue);

}  // namespace

void Level_Slider_Drag::Awake() {
    // Taken here so the starting height does not count as movement.
    offset = transform().position().y;
    onValueChange.AddListener(*this, [this] { OnValue(); });
}

void Level_Slider_Drag::Update() {
    const float y = transform().position().y;
    // Stored before the event, since OnValue reads it.
    distance = y - offset;
    if (distance != 0) onValueChange.Invoke();
    offset = y;
}

void Level_Slider_Drag::OnValue() { moveValue_ += distance; }

}  // namespace Amberlane::Function
