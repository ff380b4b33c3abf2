#pragma once
// Level 38's items: the fern that sheds its spores when shaken, and one spore.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/controller/Direction.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level38Controller.h"

namespace Amberlane::Level {

class Level38Seed : public engine::Component {
public:
    engine::Handle<engine::Rigidbody2D> rb;

    void Start() override;
    // Off the fern: it falls from where it is with this velocity and is gone `life` seconds later.
    void Fall(engine::Vec2 velocity, float life);
};

class Level38Grass : public engine::Component {
public:
    static constexpr int K_IS_RIGHT = engine::Animator::StringToHash("IsRight");
    static constexpr int K_IS_LEFT = engine::Animator::StringToHash("IsLeft");
    static constexpr int K_IS_NONE = engine::Animator::StringToHash("IsNone");

    engine::Handle<Level38Controller> lv38Ctrl;
    engine::Handle<engine::Animator> anim;
    engine::Handle<Function::Drag> drag;
    int32_t minOutSeed = 1;
    int32_t maxOutSeed = 3;  // exclusive
    float moveAmount = 0.05f;  // world units of horizontal drag in one frame
    std::vector<engine::Handle<Level38Seed>> seeds;
    std::vector<engine::Handle<engine::GameObject>> buble;  // spore slots
    engine::Handle<engine::GameObject> seed;               // template
    bool isOut = false;
    Controller::Direction recordDirection = Controller::Direction::none;
    Controller::Direction audioRecordDirection = Controller::Direction::none;

    void Update() override;

    // Scene handlers: fill the slots; check after a shake's animation.
    void InstantiateSeed();
    void OnCheckSeedCount();

private:
    void ReleaseSeeds();
    void SetSway(bool right, bool left, bool none);
    bool filled_ = false;  // no check before the spores are on
};

}  // namespace Amberlane::Level
