/*
 * Connects one portrait's drag to the level controller. Start looks up the controller, the sprite
 * and the drag; a touch down then runs OnClick, and a touch up asks the controller to check the
 * positions.
 */
#include "game/levelitem/Level10Picture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level10Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level10Picture>("Level10Picture")
                      .Field("isStand", &Level10Picture::isStand)
                      .Handler("OnClick", &Level10Picture::OnClick);

}  // namespace

void Level10Picture::Start() {
    ctrl = engine::World::Instance().FindObjectOfType<Level10Controller>();
    spriteRen = gameObject().GetComponent<engine::SpriteRenderer>();
    Function::Drag* drag = gameObject().GetComponent<Function::Drag>();
    // Without a drag nothing is subscribed, and OnClick runs only when called from elsewhere, such
    // as the scene.
    if (!drag) return;
    drag->OnTouchDown.AddListener(*this, [this] { OnClick(); });
    drag->OnTouchUp.AddListener(*this, [this] {
        if (Level10Controller* c = ctrl.Get()) c->OnCheckPosition();
    });
}

void Level10Picture::OnClick() {
    // Cleared before the controller is told, so OnPictureClick already finds this picture off its
    // place.
    isStand = false;
    if (Level10Controller* c = ctrl.Get()) c->OnPictureClick(spriteRen.Get(), gameObject());
}

}  // namespace Amberlane::Level
