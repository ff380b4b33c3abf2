#pragma once
// The boot scene's loading bar: fills with the boot sequence's progress.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace Amberlane::Controller {
class InitializationController;
}

namespace Amberlane::UI {

class UI_LoadingBar : public engine::Component {
public:
    engine::Handle<Controller::InitializationController> initialization;
    engine::Handle<engine::Image> fill;  // a filled image

    void Update() override;
};

}  // namespace Amberlane::UI
