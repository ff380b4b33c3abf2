#pragma once
// The back key in a level (the phone's back button arrives as Escape): the first press asks
// the level UI to go back, and the key is dead from then on, even when that first press was
// refused because a panel was open. The level creates it on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Controller {
class LevelUIController;
}

namespace Amberlane::Function {

class Level_Android_BackButton_Controller : public engine::Component {
public:
    engine::Handle<Controller::LevelUIController> lvUiCtrl;
    bool isTrigger = false;

    void Update() override;
};

}  // namespace Amberlane::Function
