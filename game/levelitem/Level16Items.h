#pragma once
// Level 16's items. Level16Hand: the loose hand of stage 1, dragged onto its wrist, where it
// holds once let go close enough; a tap on it then moves on. Level16Item: follows another
// transform (a finger's tap zone riding on its animated finger). Level16PullRing: pulled
// down to its end, it replays the demonstration once per pull, then springs back.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSet.h"

namespace Amberlane::Level {

class Level16Controller;

class Level16Hand : public engine::Component {
public:
    engine::Handle<Level16Controller> lv16Ctrl;
    engine::Handle<engine::GameObject> handConnectPoint;
    engine::Handle<engine::TweenAnimation> doanim;
    engine::Vec3 startPoint;     // world position it springs back to
    float connectDistance = 3;   // world units from the connection point
    bool isConnect = false;
    engine::Handle<engine::Collider2D> collider2D;

    // Scene handlers: the hand Drag's touch down and up, and the Clicked tap.
    void OnClickDown();
    void OnClickUp();
    void OnClick();

    void Start() override;
};

class Level16Item : public engine::Component {
public:
    engine::Handle<engine::GameObject> connect;
    engine::Handle<Level16Controller> ctrl;

    void Update() override;
};

class Level16PullRing : public engine::Component {
public:
    engine::Handle<Level16Controller> lv16Ctrl;
    engine::Handle<engine::BoxCollider2D> boxCollider;
    engine::Vec3 standPoint;  // world position at rest
    bool isClick = false;

    // Scene handlers: the ring Drag's touch down, touch up and arrival.
    void OnClickDown() { isClick = true; }
    void OnClickUp();
    void OnMoveArrive();

    void Start() override;
};

}  // namespace Amberlane::Level
