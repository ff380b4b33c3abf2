#pragma once
// The tadpole's own receiver for the end-of-step event of its growth clips; nothing needs
// to happen there, the controller's timer moves the level on.
#include "engine/core/Component.h"

namespace Amberlane::Level {

class Level1Tadpole : public engine::Component {
public:
    void OnAnimationEnd() {}
};

}  // namespace Amberlane::Level
