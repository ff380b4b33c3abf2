#pragma once
// Level 43's items: a cube on its slot, the lamp switch, the door, and the receiver of the
// closing animation's events.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelcontroller/Level43Controller.h"

namespace Amberlane::Level {

class Level43Cube : public engine::Component {
public:
    using Direction = Level43Controller::Direction;

    Direction direction = Direction::Middle;  // its slot
    engine::Handle<Level43Controller> lv43Ctrl;
    engine::Handle<engine::GameObject> mark;  // its part of the picture
    std::vector<engine::Handle<engine::GameObject>> otherCube;
    engine::Handle<engine::SpriteRenderer> cubeRen, markRen;
    engine::Handle<engine::BoxCollider2D> dragCollider;
    bool isClick = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Scene handlers: the drag's touch down and up.
    void OnClickDown();
    void OnClickUp();

    // Takes a slot; with moveToTarget it goes there, and the swap ends when it arrives.
    void SetInfo(Direction setDirection, bool moveToTarget);
    void OnCentral();
    void OnSpread();

private:
    void MoveTo(engine::GameObject* target);
    engine::ListenerToken central_, spread_;
};

class Level43Light : public engine::Component {
public:
    engine::Handle<Level43Controller> lv43Ctrl;
    engine::Handle<engine::BoxCollider2D> boxCollider;
    engine::Vec3 standPoint;
    bool isClick = false;

    void OnClickDown();
    void OnClickUp();
    void OnMoveArrive();
};

class Level43Door : public engine::Component {
public:
    engine::Handle<Level43Controller> lv43Ctrl;

    void OnClickDown();
    void OnClickUp();

private:
    bool opening_ = false;
};

class Level43AllGround : public engine::Component {
public:
    engine::Handle<engine::GameObject> parent;
    std::vector<engine::Handle<engine::GameObject>> closeActive;
    engine::Handle<engine::Light2D> light;

    void SetParent();
    void OpenLight();
};

}  // namespace Amberlane::Level
