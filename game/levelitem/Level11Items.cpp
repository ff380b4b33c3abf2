/*
 * Links the bugs, the ashtray and the stick to the Level11Controller, which holds the level's
 * state. A bug shown by its animation is armed with a home and listens to its drag; a drop on the
 * ashtray puts it in the first empty slot and reports its colour. The ashtray and the stick
 * forward their events to the controller.
 */
#include "game/levelitem/Level11Items.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level11Controller.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;

const auto kRegBug = engine::Register<Level11Bug>("Level11Bug")
                         .Field("colorName", &Level11Bug::colorName)
                         .Handler("SetConnectTarget", &Level11Bug::SetConnectTarget);
const auto kRegAshtray = engine::Register<Level11Ashtray>("Level11Ashtray")
                             .Field("lvCtrl", &Level11Ashtray::lvCtrl)
                             .Field("connectTarget", &Function::SlotAshtray::connectTarget);
const auto kRegStick = engine::Register<Level11Stick>("Level11Stick")
                           .Field("lv11Ctrl", &Level11Stick::lv11Ctrl)
                           .Handler("SetPupuRenderer", &Level11Stick::SetPupuRenderer);

constexpr const char* kAshtrayCollider = "AshtrayCollider";

// Each bug's home on its perch.
const char* HomeOf(const std::string& colorName) {
    // The names are handed to ArmPiece exactly as spelled here, so a corrected spelling would be a
    // different name. An unknown colour gives nullptr.
    if (colorName == "Red") return "Bug_Red_ConnectTraget";
    if (colorName == "Yellow") return "Bug_Yellow_ConnectTraget";
    if (colorName == "Green") return "Bug_Green_ConnectTraget";
    if (colorName == "Blue") return "Bug_Blue_ConnectTraget";
    return nullptr;
}

}  // namespace

void Level11Bug::SetConnectTarget() {
    auto* drag = GetComponent<Function::Drag>();
    if (!drag) return;
    if (!subscribed_) {  // a bug shown again keeps one subscription
        subscribed_ = true;
        drag->OnHitInfoCallBack.AddListener(*this, [this](GameObject* target) { GetHitInfo(target); });
    }
    // Runs on every showing, unlike the subscription above.
    Function::Lump::ArmPiece(*this, HomeOf(colorName));
}

void Level11Bug::GetHitInfo(GameObject* target) {
    // Drops on nothing or on another object are ignored here.
    if (!target || target->name() != kAshtrayCollider) return;
    auto* ctrl = engine::World::Instance().FindObjectOfType<Level11Controller>();
    Level11Ashtray* ashtray = ctrl ? ctrl->lv11Ashtray.Get() : nullptr;
    if (!ashtray) return;
    GameObject* slot = ashtray->FirstEmptySlot();
    // A full ashtray takes no further bug, and its colour is not reported either.
    if (!slot) return;
    if (ctrl->IsLumpShown()) return;  // no bugs while a lump is there
    // The slot is filled before the colour is reported, so SetColor runs with the bug already
    // handed to its slot.
    Function::Lump::PutInSlot(*this, *slot);
    ctrl->SetColor(colorName);
}

bool Level11Ashtray::CanEmpty() const {
    // While the stick crushes, the bugs belong to the lump.
    const Level11Controller* ctrl = lvCtrl.Get();
    // With no controller set the answer is no, so the ashtray keeps its bugs.
    return ctrl && !ctrl->isCrushing();
}

void Level11Ashtray::Empty() {
    if (Level11Controller* ctrl = lvCtrl.Get()) ctrl->SpoonClick();
}

void Level11Stick::SetPupuRenderer() {
    if (Level11Controller* ctrl = lv11Ctrl.Get()) ctrl->StartLumpRoutine();
}

}  // namespace Amberlane::Level
