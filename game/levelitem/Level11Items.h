#pragma once
// Level 11's items: the bugs that are dropped into the ashtray, the ashtray that gives its
// bugs back when pressed, and the stick whose crushing animation asks for the lump.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/function/LumpAshtray.h"

namespace Amberlane::Level {

class Level11Controller;

class Level11Bug : public engine::Component {
public:
    std::string colorName;  // "Red", "Yellow", "Green" or "Blue"

    // Scene handler: the bug has been shown (its appearing animation ends here).
    void SetConnectTarget();
    // The bug's drop report.
    void GetHitInfo(engine::GameObject* target);

private:
    bool subscribed_ = false;
};

// A press gives its bugs back; nothing may be crushed meanwhile.
class Level11Ashtray : public Function::SlotAshtray {
public:
    engine::Handle<Level11Controller> lvCtrl;

protected:
    bool CanEmpty() const override;
    void Empty() override;
};

class Level11Stick : public engine::Component {
public:
    engine::Handle<Level11Controller> lv11Ctrl;

    // Scene handler: the crushing animation's event.
    void SetPupuRenderer();
};

}  // namespace Amberlane::Level
