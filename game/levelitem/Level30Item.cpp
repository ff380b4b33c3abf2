#include "game/levelitem/Level30Item.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level30Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level30Item>("Level30Item")
                      .Field("lv30Ctrl", &Level30Item::lv30Ctrl)
                      .Field("target", &Level30Item::target)
                      .Handler("OnClickUp", &Level30Item::OnClickUp);

}  // namespace

void Level30Item::OnClickUp() {
    Level30Controller* ctrl = lv30Ctrl.Get();
    engine::GameObject* outline = target.Get();
    if (isPlaced_ || !ctrl || !outline) return;
    const engine::Vec2 d = transform().position().xy() - outline->transform().position().xy();
    if (d.Length() > ctrl->limitDistance) return;
    isPlaced_ = true;
    engine::Audio::Play("U1_Connect");
    if (auto* filled = outline->GetComponent<engine::SpriteRenderer>()) filled->SetEnabled(true);
    // This runs inside the drag's own release: the piece is done with at once (no second
    // press, no second count) and goes at the end of the frame, once the release is over.
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    if (auto* drag = GetComponent<Function::Drag>()) drag->SetEnabled(false);
    engine::Destroy(&gameObject());
    ctrl->Check();
}

}  // namespace Amberlane::Level
