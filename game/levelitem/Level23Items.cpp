/*
 * Connects a draggable glass to the controller and toggles a note's animation. The glass reports
 * each pick-up and each release, and the controller checks positions on release. The note keeps
 * its state in isOpen and copies it to the animator on every toggle.
 */
#include "game/levelitem/Level23Items.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/levelcontroller/Level23Controller.h"

namespace Amberlane::Level {
namespace {

const auto kRegGlass = engine::Register<Level23Glass>("Level23Glass")
                           .Field("isStand", &Level23Glass::isStand)
                           .Field("spriteRen", &Level23Glass::spriteRen)
                           .Field("lv23Ctrl", &Level23Glass::lv23Ctrl)
                           .Field("drag", &Level23Glass::drag)
                           .Handler("OnClick", &Level23Glass::OnClick);
const auto kRegPaper = engine::Register<Level23Paper>("Level23Paper")
                           .Field("anim", &Level23Paper::anim)
                           .Field("isOpen", &Level23Paper::isOpen)
                           .Handler("OnClick", &Level23Paper::OnClick);

}  // namespace

void Level23Glass::Start() {
    // Only handles the scene left empty are looked up. Without a Drag no listeners are added, so
    // touches on the glass go unreported.
    if (!lv23Ctrl) lv23Ctrl = engine::World::Instance().FindObjectOfType<Level23Controller>();
    if (!drag) drag = GetComponent<Function::Drag>();
    if (!spriteRen) spriteRen = GetComponent<engine::SpriteRenderer>();
    Function::Drag* d = drag.Get();
    if (!d) return;
    d->OnTouchDown.AddListener(*this, [this] { OnClick(); });
    d->OnTouchUp.AddListener(*this, [this] {
        if (Level23Controller* ctrl = lv23Ctrl.Get()) ctrl->OnCheckPosition();
    });
}

void Level23Glass::OnClick() {
    // Cleared before the call, so the controller already sees this glass as lifted.
    isStand = false;
    if (Level23Controller* ctrl = lv23Ctrl.Get()) ctrl->OnGlassClick(*this);
}

void Level23Paper::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
    // Toggles once at start: the default false becomes true and reaches the animator. The lookup
    // above must come first, or isOpen would flip without the animator being told.
    OnClick();
}

void Level23Paper::OnClick() {
    isOpen = !isOpen;
    if (engine::Animator* a = anim.Get()) a->SetBool(K_IS_OPEN, isOpen);
}

}  // namespace Amberlane::Level
