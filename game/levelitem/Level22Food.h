#pragma once
// One of level 22's three foods: a tap feeds the mouse one serving of it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/levelcontroller/Level22Controller.h"

namespace Amberlane::Level {

class Level22Food : public engine::Component {
public:
    engine::Handle<Level22Controller> lv22Ctrl;
    Level22Controller::FoodType foodType = Level22Controller::FoodType::meat;

    // Scene handler: a tap on the food.
    void OnClick();
};

}  // namespace Amberlane::Level
