#pragma once
// Level 21's small book on the shelf. Slid along the shelf and let go short of the hand, it
// slides back to its place; brought to the hand, the hand takes it and carries it off.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/function/Drag.h"

namespace Amberlane::Level {

class Level21Book : public engine::Component {
public:
    engine::Handle<engine::GameObject> hand;
    engine::Handle<engine::TweenAnimation> handDoanim;
    engine::Handle<Function::Drag> drag;
    bool isArrive = false;

    // Scene handlers: the book Drag's arrival, touch down and touch up.
    void OnArrive();
    void OnClickDown();
    void OnClickUp();

    void Start() override;
};

}  // namespace Amberlane::Level
