#pragma once
// Level 44's items: the spider that spins while held, the web being woven and its anchor
// points, the moths, and the ground of the moths.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSet.h"
#include "game/function/Clicked.h"

namespace Amberlane::Level {

class Level44Controller;
class Level44Point;

// First ground: held, the spider spins its thread; the held time adds up over presses.
class Level44_Spider : public engine::Component {
public:
    static constexpr int K_IS_CLICK = engine::Animator::StringToHash("IsClick");

    engine::Handle<Level44Controller> lv44Ctrl;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> spiderSilk;             // the thread
    engine::Handle<engine::TweenAnimation> spiderSilkDoanim;   // the spinning
    float displaySpiderSilkTime = 1;  // seconds held before the thread shows
    float timer = 0;                  // seconds held so far, never reset
    bool isClick = false;

    bool isComplete() const { return isComplete_; }
    // Scene handlers: the spider's press and release; the spinning tween has finished.
    void OnPresskDown();
    void OnPressUp();
    void SetComplete(bool value) { isComplete_ = value; }

    void Update() override;

private:
    bool isComplete_ = false;
    bool isSpun_ = false;  // the release that moved on has happened
};

// Second ground: the web. One anchor blinks; the one opposite must be tapped.
class Level44SpiderSilk : public engine::Component {
public:
    engine::Handle<Level44Controller> lv44Ctrl;
    std::vector<engine::Handle<Level44Point>> points;        // not yet joined
    std::vector<engine::Handle<Level44Point>> recordPoints;  // all of them
    engine::Handle<Level44Point> currentPoint;               // the blinking one
    int32_t currentPointIndex = 0;

    int32_t DiagonalNumber() const;  // the blinking point's number (-1: none)

    // Scene handlers.
    void GetPoint();
    void PointFailed();

    // Called by the points.
    void PointSuccessful(int number);
    void ResetPoints();
    void RemovePoint(int number);

    void Start() override;
};

class Level44Point : public engine::Component {
public:
    engine::Handle<Level44SpiderSilk> spiderSilk;
    int32_t number = 0;
    int32_t diagonalNumber = 0;
    engine::Handle<engine::SpriteRenderer> ren;      // the joined look; alpha 0 until joined
    engine::Handle<Function::Clicked> click;
    engine::Handle<engine::TweenAnimation> doanim;   // the blinking

    // Scene handler: the tap on the point.
    void OnClick();
    void SetPoint();    // joined: blinking stops, the joined look fades in
    void StartPoint();  // blink
    void ResetPoint();  // unjoined: blinking stops, the joined look fades out
};

// A moth on its path. Resting a second in the web, it sticks there.
class Level44Goose : public engine::Component {
public:
    static constexpr float kStickTime = 1;  // seconds

    engine::Handle<Level44Controller> lv44Ctrl;
    engine::Handle<engine::GameObject> spiderSilk;  // the web it sticks to
    float timer = 0;                                // seconds in the web

    bool isStuck() const { return isStuck_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool IsWeb(const engine::Collider2D& other) const;
    void Stick();
    engine::Handle<engine::TweenAnimation> dopath;
    engine::Handle<engine::BoxCollider2D> gooseCollider;
    int inWeb_ = 0;  // web colliders it overlaps
    bool isStuck_ = false;
};

class Level44Ground3_0 : public engine::Component {
public:
    engine::Handle<Level44Controller> controller;

    // Scene handler: the moths' ground is over; moves on once every moth is stuck.
    void GooseComplete();

private:
    engine::Sequence MoveOnWhenCaught();
    bool isDone_ = false;
};

}  // namespace Amberlane::Level
