#pragma once
// Level 8's shutter button: pressed, it shows its down sprite, clicks and asks the camera to
// take the picture; released, it comes up again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level8Controller;

class Level8_ControllerItem : public engine::Component {
public:
    engine::Handle<Level8Controller> lv8Controller;
    engine::Handle<engine::SpriteRenderer> mainRenderer;
    std::string downSprite;  // sprite paths
    std::string upSprite;

    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace Amberlane::Level
