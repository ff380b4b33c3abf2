/*
 * Opens an eye on a tap and reports its colour to the controller. isOpen_ ties the methods
 * together: once a tap sets it, OpenCollider leaves the eye alone.
 */
#include "game/levelitem/Level26Eye.h"

#include "engine/core/Registry.h"

namespace Amberlane::Level {
namespace {

using Eye = Level26Controller::Eye;

// Values are cast from the enum itself, so reordering Eye cannot put the names out of step.
const bool kEyeNames = engine::RegisterEnum<Eye>(
    {{"red", int(Eye::red)}, {"yellow", int(Eye::yellow)}, {"green", int(Eye::green)}, {"blue", int(Eye::blue)}, {"gray", int(Eye::gray)}});

const auto kReg = engine::Register<Level26Eye>("Level26Eye")
                      .Field("lv26Ctrl", &Level26Eye::lv26Ctrl)
                      .Field("eye", &Level26Eye::eye)
                      .Field("eyelid", &Level26Eye::eyelid)
                      .Field("eyeCollider", &Level26Eye::eyeCollider)
                      .Handler("OnClick", &Level26Eye::OnClick);

}  // namespace

void Level26Eye::OnClick() {
    // Set before the controller is called, so an OpenCollider made in response already skips this
    // eye.
    isOpen_ = true;
    OpenEyelid();
    if (Level26Controller* ctrl = lv26Ctrl.Get()) ctrl->OnClick(eye, *this);
}

void Level26Eye::OpenEyelid() {
    if (engine::GameObject* lid = eyelid.Get()) lid->SetActive(false);
}

void Level26Eye::CloseEyelid() {
    if (engine::GameObject* lid = eyelid.Get()) lid->SetActive(true);
}

// Readies an unopened eye for a tap by covering it and enabling its collider; an opened one keeps
// its lid off.
void Level26Eye::OpenCollider() {
    if (isOpen_) return;
    CloseEyelid();
    if (engine::Collider2D* c = eyeCollider.Get()) c->SetEnabled(true);
}

// Blocks taps without touching the lid or isOpen_.
void Level26Eye::CloseCollider() {
    if (engine::Collider2D* c = eyeCollider.Get()) c->SetEnabled(false);
}

}  // namespace Amberlane::Level
