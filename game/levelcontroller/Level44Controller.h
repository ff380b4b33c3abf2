#pragma once
// Level 44, the spider's web, in four grounds joined by a black screen. Hold the spider
// until its thread is spun; weave the web by tapping the anchor opposite the blinking one
// (a wrong tap unweaves it all); watch the moths fly into the web; then, with forty stuck,
// let go of the full web on the last ground to pass.
//
// Every change of ground shows the wall that takes all touches; it is hidden again when the
// black screen has lifted off the new ground, and stays up once the level is solved.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level44Controller : public LevelInfomation {
public:
    static constexpr int32_t kGeese = 40;  // moths the web must hold

    engine::Handle<engine::GameObject> ground1, ground2, ground3_0, ground3;
    engine::Handle<engine::GameObject> ground3SpiderSilk;
    engine::Handle<engine::GameObject> dontTouchWall;
    engine::Handle<engine::TweenAnimation> transitionBlackScreenDoanim;
    int32_t catchGooseCount = 0;
    int32_t status = 1;  // the ground being reached
    bool isCatched = false;

    // On to the next ground: the wall goes up and the black screen covers.
    void SetStatus();
    // A moth stuck to the web.
    void CatchGoose();

    // Scene handlers: the screen is covered, the screen has lifted, the last web let go.
    void OnSetGround();
    void OnTransitionDone();
    void OnGround3SpiderSilkClickUp();

private:
    void ShowWall(bool on);
    bool isPassing_ = false;
};

}  // namespace Amberlane::Level
