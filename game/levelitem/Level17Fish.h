#pragma once
// A fish of level 17, stuck in the rock. It is dragged sideways (its Drag runs on x, clamped);
// let go too soon it slides back to its resting side. Pulled far enough it is yanked out:
// it flies off under physics and is gone five seconds later.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/function/Drag.h"

namespace Amberlane::Level {

class Level17Controller;

class Level17Fish : public engine::Component {
public:
    enum class Direct : int32_t { left = 0, right = 1 };  // the way it is pulled out

    engine::Handle<Level17Controller> lv17Ctrl;
    Direct direct = Direct::left;
    engine::Vec2 force;  // applied once as it comes out
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<Function::Drag> drag;
    bool isForceOut = false;

    // Scene handlers: the Drag reached its arrival point or moved far enough; its release.
    void OnFroceOut();
    void OnClickUp();

    void Start() override;

private:
    engine::Sequence DestroyLater();
};

}  // namespace Amberlane::Level
