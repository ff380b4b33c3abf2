/*
 * Start copies the controller's palette and shows the starting colour; a tap then runs
 * AddAroundColor, which steps the neighbours and this tile through AddColor. Each step repaints
 * its tile and asks the controller to check the goal.
 */
#include "game/levelitem/Level7Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/levelcontroller/Level7Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level7Item>("Level7Item")
                      .Field("lv7Controller", &Level7Item::lv7Controller)
                      .Field("startColorIndex", &Level7Item::startColorIndex)
                      .Field("aroundItem", &Level7Item::aroundItem)
                      .Field("thisRenderer", &Level7Item::thisRenderer)
                      .Handler("AddAroundColor", &Level7Item::AddAroundColor)
                      .Handler("AddColor", &Level7Item::AddColor);

}  // namespace

void Level7Item::Start() {
    if (Level7Controller* ctrl = lv7Controller.Get()) color = ctrl->color;
    thisRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    currentColor_ = startColorIndex;
    Show();
}

void Level7Item::AddColor() {
    const int32_t next = currentColor_ + 1;
    // The index wraps at the palette's end: with 3 colours, 2 goes to 3, which equals the size,
    // and so to 0.
    currentColor_ = next == int32_t(color.size()) ? 0 : next;
    Show();
    if (Level7Controller* ctrl = lv7Controller.Get()) ctrl->CheckGoal();
}

void Level7Item::AddAroundColor() {
    // Neighbours get AddColor, not AddAroundColor, so a tap does not spread beyond them. With four
    // neighbours CheckGoal is called five times, the last with every tile moved.
    for (const auto& item : aroundItem)
        if (Level7Item* neighbour = item.Get()) neighbour->AddColor();
    AddColor();
}

void Level7Item::Show() {
    engine::SpriteRenderer* renderer = thisRenderer.Get();
    if (renderer && currentColor_ >= 0 && currentColor_ < int32_t(color.size()))
        renderer->color = color[size_t(currentColor_)];
}

}  // namespace Amberlane::Level
