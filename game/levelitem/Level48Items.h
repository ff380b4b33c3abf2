#pragma once
// Level 48's items: the tobacco pieces with their values, the ashtray whose slots take them,
// and the stick whose pounding animation brings the lump out.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/function/LumpAshtray.h"

namespace Amberlane::Level {

class Level48Controller;

class Level48Tobacco : public engine::Component {
public:
    int32_t number = 1;  // 1, 3, 5 or 6

    // Scene handler: the piece is ready to be picked up (also a piece given back).
    void SetConnectTarget();
    // The piece's drop report.
    void GetHitInfo(engine::GameObject* target);

    void Start() override;

private:
    bool subscribed_ = false;
};

class Level48Ashtray : public Function::SlotAshtray {
public:
    engine::Handle<Level48Controller> lvCtrl;

    engine::GameObject* GetConnectTarget() const { return FirstEmptySlot(); }
    void SetActiveConnectTarget(bool active) const { SetActiveItems(active); }
    void DestroyConnectTarget() const { DestroyItems(); }

protected:
    bool CanEmpty() const override;
    void Empty() override;
};

class Level48Stick : public engine::Component {
public:
    engine::Handle<Level48Controller> lv48Ctrl;

    // Scene handler: the pounding animation's event.
    void SetPupuRenderer();
};

}  // namespace Amberlane::Level
