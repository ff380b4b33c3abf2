/*
 * Forwards a tap to the controller along with this food's type, keeping no count or state of its
 * own.
 */
#include "game/levelitem/Level22Food.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

// The numbers are written by hand and must agree with the FoodType values in the controller.
const bool kFoodNames =
    engine::RegisterEnum<Level22Controller::FoodType>({{"meat", 0}, {"cheese", 1}, {"water", 2}});

const auto kReg = engine::Register<Level22Food>("Level22Food")
                      .Field("lv22Ctrl", &Level22Food::lv22Ctrl)
                      .Field("foodType", &Level22Food::foodType)
                      .Handler("OnClick", &Level22Food::OnClick);

}  // namespace

void Level22Food::OnClick() {
    if (Level22Controller* ctrl = lv22Ctrl.Get()) ctrl->OnEatFood(foodType);
}

}  // namespace Amberlane::Level
