#pragma once
// One of level 10's portraits. Taken up, it comes to the front and loses its place; let go,
// the controller sees whether it hangs where it belongs.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level10Controller;

class Level10Picture : public engine::Component {
public:
    bool isStand = false;  // hangs on its place
    engine::Handle<Level10Controller> ctrl;
    engine::Handle<engine::SpriteRenderer> spriteRen;

    void OnClick();

    void Start() override;
};

}  // namespace Amberlane::Level
