/*
 * Pairs a press and a release into one cut. OnTouchColliderClickDown and OnTouchColliderClickUp
 * each set a flag, and Check, run on the release, either splits the babies or clears both flags.
 * OnBackGroundColliderClick puts the flags and the zones back for a new stroke.
 */
#include "game/levelcontroller/Level4Controller.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/function/CutStroke.h"
#include "game/utility/ObjectSwitch.h"

namespace Amberlane::Level {
namespace {

using Utility::SetActive;

engine::Register<Level4Controller> Registration() {
    engine::Register<Level4Controller> r("Level4Controller");
    LevelInfomationFields(r)
        .Field("babysCollider", &Level4Controller::babysCollider)
        .Field("doubleBaby", &Level4Controller::doubleBaby)
        .Field("baby_L", &Level4Controller::baby_L)
        .Field("baby_R", &Level4Controller::baby_R)
        .Field("force_L", &Level4Controller::force_L)
        .Field("force_R", &Level4Controller::force_R)
        .Field("groundDoanim", &Level4Controller::groundDoanim)
        .Field("topColliderClick", &Level4Controller::topColliderClick)
        .Field("bottomColliderClick", &Level4Controller::bottomColliderClick)
        .Handler("OnTouchColliderClickDown", &Level4Controller::OnTouchColliderClickDown)
        .Handler("OnTouchColliderClickUp", &Level4Controller::OnTouchColliderClickUp)
        .Handler("OnBackGroundColliderClick", &Level4Controller::OnBackGroundColliderClick);
    return r;
}
const auto kReg = Registration();

// A baby with no object or no Rigidbody2D is skipped, and the other one still gets its push.
void AddForce(const engine::Handle<engine::GameObject>& baby, engine::Vec2 force) {
    engine::GameObject* o = baby.Get();
    if (auto* body = o ? o->GetComponent<engine::Rigidbody2D>() : nullptr) body->AddForce(force);
}

}  // namespace

void Level4Controller::OnTouchColliderClickDown() {
    topColliderClick = true;
    Function::CutStroke::Begin();
}

void Level4Controller::OnTouchColliderClickUp() {
    bottomColliderClick = true;
    Check();
}

// The release has just set bottomColliderClick, so the open question is whether a press came
// before it. Down then up finds true and true and cuts; an up alone finds false and true, and both
// are cleared so the stray release can't pair with a later press.
void Level4Controller::Check() {
    if (topColliderClick && bottomColliderClick) {
        engine::Audio::Play("U1_CutMeat");
        OnPushBabys();
        if (engine::TweenAnimation* tween = groundDoanim.Get()) tween->DOPlay();
    } else {
        topColliderClick = false;
        bottomColliderClick = false;
    }
}

void Level4Controller::OnBackGroundColliderClick() {
    topColliderClick = false;
    bottomColliderClick = false;
    // Zones that went off when pressed come back on here; without this the next stroke would have
    // nothing to start from.
    for (const auto& c : babysCollider)
        if (engine::Collider2D* collider = c.Get()) collider->SetEnabled(true);
}

// The halves are switched on before the push, so the force goes to active bodies.
void Level4Controller::OnPushBabys() {
    SetActive(doubleBaby, false);
    SetActive(baby_L, true);
    SetActive(baby_R, true);
    AddForce(baby_L, force_L);
    AddForce(baby_R, force_R);
}

}  // namespace Amberlane::Level
