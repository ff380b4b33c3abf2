#include "game/function/Level_Circle_Drag.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "game/utility/EulerAngle.h"
#include "game/utility/EventWiring.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Level_Circle_Drag>("Level_Circle_Drag")
                      .Field("target", &Level_Circle_Drag::target)
                      .Field("onValueChange", &Level_Circle_Drag::onValueChange);

}  // namespace

void Level_Circle_Drag::Awake() { cam = engine::Camera::main(); }

void Level_Circle_Drag::OnMouseDown() { recordOffset = true; }

void Level_Circle_Drag::OnMouseDrag() {
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vec2 mouse = engine::Input::mousePosition();
    const engine::Vec3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, kPointerDepth});
    // The dial's up axis points along w; at the origin itself there is no way to point.
    if (w.x != 0 || w.y != 0) transform().SetRotation(std::atan2(-w.x, w.y) * engine::kRadToDeg);
    const float z = Utility::EulerZ(transform().rotation());
    if (recordOffset) {
        offset = z;
        recordOffset = false;
    }
    // Crossing 0 gives a step of about +-360, which leaves the target's facing unchanged.
    moveDistance_ = z - offset;
    if (moveDistance_ != 0 && Utility::IsWired(onValueChange)) onValueChange.Invoke();
    if (engine::GameObject* t = target.Get()) t->transform().SetRotation(t->transform().rotation() + moveDistance_);
    offset = z;
}

}  // namespace Amberlane::Function
