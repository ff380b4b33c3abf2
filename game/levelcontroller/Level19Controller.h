#pragma once
// Level 19, the puppet theater. Each tap on the theater plays the next of five acts, the
// input held off until the act ends. After the fifth the scene moves on by a transition to
// the puppet's bow, and from there to the empty theater, whose scene passes the level.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSet.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level19Theater;

class Level19Controller : public LevelInfomation {
public:
    static constexpr int K_STATUS = engine::Animator::StringToHash("Status");
    static constexpr int32_t kActs = 5;

    engine::Handle<Level19Theater> theater;
    engine::Handle<engine::GameObject> ground1, ground2, ground3;
    engine::Handle<engine::GameObject> donttouchWall;
    engine::Handle<engine::Animator> theaterAnim;
    engine::Handle<engine::TweenAnimation> blackscreenDoaim;
    int32_t theaterStatus = 0;  // acts played
    int32_t status = 0;         // the stage

    // Scene handlers.
    void OnTheaterClick();
    void OnSetGround();
    void SetDonttouchWall(bool value);
    void OnSetStatus();
    void OnStartBlackScreen();

    // The act's Finish event.
    void OnTheaterDone();

private:
    bool actsOver_ = false;       // the fifth act has ended; the stage change is on its way
    bool transitioning_ = false;  // black is coming down; the stage moves on once per black
};

}  // namespace Amberlane::Level
