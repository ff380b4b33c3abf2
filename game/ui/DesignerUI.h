#pragma once
// The panel presenting who made the game and what it is made with. Each opening starts the
// window from its start position, so its slide-in always plays the same way.
#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "game/ui/UIBehaviour.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace Amberlane::UI {

class DesignerUI : public UIBehaviour {
public:
    static constexpr const char* K_IS_OPEN = "IsOpen";

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::RectTransform> rect;
    engine::Vec3 startPos{};  // the window's local position when it starts opening

    bool Show() override;
    bool Hide() override;
};

}  // namespace Amberlane::UI
