#pragma once
// Level 51's items: the flowers of the first ground, carried by the finger that touched them;
// the big flower burnt over the candle in bursts of at most three seconds; and the stick that
// stirs the bowl until the small flower has grown.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Particles.h"
#include "engine/tween/TweenSet.h"
#include "game/function/Drag.h"

namespace Amberlane::Level {

class Level51Controller;

class Level51Flower : public engine::Component {
public:
    engine::Handle<Level51Controller> lv51Ctrl;
    engine::Handle<engine::BoxCollider2D> flowerCollider;
    engine::Vec3 offset;         // the pointer's last world point
    engine::Vec3 startPosition;  // where it was picked
    engine::Vec3 standPoint;     // its local position at start

    bool isClick() const { return isClick_; }
    void SetClick(bool carried);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool isClick_ = false;
};

class Level51BigFlower : public engine::Component {
public:
    static constexpr float kMaxContact = 3;  // seconds in the flame without a break

    engine::Handle<engine::GameObject> smallFlower, candleLight;
    engine::Handle<engine::SpriteRenderer> ren;
    engine::Handle<Function::Drag> drag;
    engine::Handle<engine::TweenAnimation> doanim;  // the burning; its end calls FlowerComplete
    engine::Handle<engine::TweenAnimation> fireDoanim;
    engine::Handle<engine::ParticleSystem> boom;
    engine::Color boomColor = engine::Color::White();
    engine::Vec3 standPos, resetPos;
    float resetDelay = 0.25f;  // kept for the scene; nothing reads it
    float moveToStandPosDelay = 1;  // seconds
    float timer = 0;                // seconds of unbroken contact with the flame
    bool audioEvent = false;        // the burning sound plays

    // Scene handler: the burning tween completed.
    void FlowerComplete();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Fail();
    engine::TweenAnimation* Burning();
    bool inFlame_ = false;
    bool done_ = false;
};

class Level51Stick : public engine::Component {
public:
    engine::Handle<engine::GameObject> donttouchWall;
    engine::Handle<engine::TweenAnimation> smallFlowerDoanim;  // its "Scale" tweens grow the small flower
    engine::Handle<engine::TweenAnimation> stickDoanim, bowlDoanim;  // their "SmallFlowerBowl" tweens end the stage
    engine::Handle<engine::GameObject> flower3;
    float backTime = 0.4f;    // seconds back to turnPosition
    float waterLine = -2.6f;  // world y
    float minRotate = 0, maxRotate = 0;  // degrees
    float rotateMutiple = 7;  // degrees per unit of sideways pointer movement
    engine::Vec3 turnPosition;
    float recordAngles = 0;   // z angle at the last frame that stirred
    bool isFlowerDone = false;
    float recordX = 0;        // last sideways pointer movement

    // Scene handlers: the drag's touch down and up; the growing tweens' end.
    void OnClickDown();
    void OnClickUp();
    void OnFlowerDone();

    void Update() override;

private:
    void Grow(bool on);
    void Stir();
};

}  // namespace Amberlane::Level
