#pragma once
// Level 13's items: each eye's pupil, which settles into its idle look once it has turned,
// and the hand, whose scratch clip tells the controller when the itch starts and ends.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"

namespace Amberlane::Level {

class Level13Controller;

class level13Eye : public engine::Component {
public:
    engine::Handle<engine::TweenAnimation> doAnim;  // its own tweens, taken on its first frame

    // Scene handlers: the ends of the turn tweens.
    void OnGoLeftDone();
    void OnGoRightDone();

    void Start() override;
};

class Level13Hand : public engine::Component {
public:
    engine::Handle<Level13Controller> lv13Ctrl;

    // Animation events of the scratch clips.
    void OnStartLtching();
    void OnLtchingDone();
};

}  // namespace Amberlane::Level
