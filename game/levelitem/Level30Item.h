#pragma once
// A piece of level 30's boards: let go near its outline, it snaps in and fills it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level30Controller;

class Level30Item : public engine::Component {
public:
    engine::Handle<Level30Controller> lv30Ctrl;
    engine::Handle<engine::GameObject> target;  // its outline

    // Scene handler: the touch up of the piece's drag.
    void OnClickUp();

    bool isPlaced() const { return isPlaced_; }

private:
    bool isPlaced_ = false;
};

}  // namespace Amberlane::Level
