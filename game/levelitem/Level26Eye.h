#pragma once
// One of level 26's eyes: its lid shows while it is closed; a tap opens it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/levelcontroller/Level26Controller.h"

namespace Amberlane::Level {

class Level26Eye : public engine::Component {
public:
    engine::Handle<Level26Controller> lv26Ctrl;
    Level26Controller::Eye eye = Level26Controller::Eye::red;
    engine::Handle<engine::GameObject> eyelid;  // shown: the eye is closed
    engine::Handle<engine::Collider2D> eyeCollider;

    bool isOpen() const { return isOpen_; }
    void SetOpen(bool open) { isOpen_ = open; }

    // Scene handler: a tap on the eye.
    void OnClick();

    void OpenEyelid();
    void CloseEyelid();
    // A closed eye shows its lid and answers taps again; an open one stays as it is.
    void OpenCollider();
    void CloseCollider();

private:
    bool isOpen_ = false;
};

}  // namespace Amberlane::Level
