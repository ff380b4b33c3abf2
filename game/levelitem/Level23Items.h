#pragma once
// Level 23's items: a glass carried by its Drag, and the folded note.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/Drag.h"

namespace Amberlane::Level {

class Level23Controller;

class Level23Glass : public engine::Component {
public:
    bool isStand = false;  // on its place
    engine::Handle<engine::SpriteRenderer> spriteRen;
    engine::Handle<Level23Controller> lv23Ctrl;
    engine::Handle<Function::Drag> drag;

    // Picked up: it no longer stands.
    void OnClick();

    void Start() override;
};

// Tapped, the note opens or folds; it starts open.
class Level23Paper : public engine::Component {
public:
    static constexpr int K_IS_OPEN = engine::Animator::StringToHash("IsOpen");

    engine::Handle<engine::Animator> anim;
    bool isOpen = false;

    // Scene handler: a tap on the note.
    void OnClick();

    void Start() override;
};

}  // namespace Amberlane::Level
