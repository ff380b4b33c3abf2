#pragma once
// Relay on a level's black overlay: when its "Close" animation ends (an animation event),
// the level's UI controller chooses and opens the next scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Controller {
class LevelUIController;
}

namespace Amberlane::UI {

class UI_OriginalBlackGround : public engine::Component {
public:
    engine::Handle<Controller::LevelUIController> uiCtrl;

    void OnLoadScene();
};

}  // namespace Amberlane::UI
