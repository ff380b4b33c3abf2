/*
 * Lets tobacco pieces be dragged into an ashtray's slots and passes the results to
 * Level48Controller. SetConnectTarget arms a piece and hooks its drag, whose drop report reaches
 * GetHitInfo; that finds the ashtray, takes its first empty slot and hands the piece's number to
 * the controller. The ashtray and the stick forward their own events to the same controller.
 */
#include "game/levelitem/Level48Items.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level48Controller.h"

namespace Amberlane::Level {
namespace {

using engine::GameObject;

const auto kRegTobacco = engine::Register<Level48Tobacco>("Level48Tobacco")
                             .Field("number", &Level48Tobacco::number)
                             .Handler("SetConnectTarget", &Level48Tobacco::SetConnectTarget);
// connectTarget belongs to the base class SlotAshtray but is registered here, under the derived
// class.
const auto kRegAshtray = engine::Register<Level48Ashtray>("Level48Ashtray")
                             .Field("lvCtrl", &Level48Ashtray::lvCtrl)
                             .Field("connectTarget", &Function::SlotAshtray::connectTarget);
const auto kRegStick = engine::Register<Level48Stick>("Level48Stick")
                           .Field("lv48Ctrl", &Level48Stick::lv48Ctrl)
                           .Handler("SetPupuRenderer", &Level48Stick::SetPupuRenderer);

constexpr const char* kAshtrayCollider = "AshtrayCollider";
constexpr int kMaxStartFrames = 120;  // pieces start their sway up to this many frames in

// Each piece's home on the tray.
const char* HomeOf(int32_t number) {
    switch (number) {
        case 1: return "******Tobacco_1";
        case 3: return "******Tobacco_3";
        case 5: return "******Tobacco_5";
        case 6: return "******Tobacco_6";
        default: return nullptr;
    }
}

}  // namespace

void Level48Tobacco::Start() {
    // So the pieces do not sway in step.
    auto* animator = GetComponent<engine::Animator>();
    if (!animator || !animator->data() || animator->data()->clips.empty()) return;
    const float frameRate = animator->data()->clips.front().frameRate;
    // Frames become seconds through the clip's own rate: a draw of 60 at 30 frames per second
    // steps the animation 2 seconds ahead. The test keeps a zero rate out of the division.
    if (frameRate > 0) animator->StepAnimation(float(engine::Random::Range(0, kMaxStartFrames)) / frameRate);
}

void Level48Tobacco::SetConnectTarget() {
    if (!subscribed_) {  // a piece armed again keeps one subscription
        auto* drag = GetComponent<Function::Drag>();
        // Leaves before subscribed_ is set, so a later call tries again; the piece is not armed
        // either.
        if (!drag) return;
        subscribed_ = true;
        drag->OnHitInfoCallBack.AddListener(*this, [this](GameObject* target) { GetHitInfo(target); });
    }
    // Runs on each call, not just the first, so a piece given back is armed anew.
    Function::Lump::ArmPiece(*this, HomeOf(number));
}

// A drop that fails any of these tests leaves the piece's slot and the colour untouched.
void Level48Tobacco::GetHitInfo(GameObject* target) {
    if (!target || target->name() != kAshtrayCollider) return;
    auto* ashtray = target->GetComponent<Level48Ashtray>();
    Level48Controller* ctrl = ashtray ? ashtray->lvCtrl.Get() : nullptr;
    if (!ctrl) return;
    GameObject* slot = ashtray->GetConnectTarget();
    // slot is null once the ashtray has no empty one left; a lump on show also refuses new pieces.
    if (!slot || ctrl->IsLumpShown()) return;
    Function::Lump::PutInSlot(*this, *slot);
    ctrl->SetColor(number);
}

// Without a controller the answer is no, so the ashtray is not emptied.
bool Level48Ashtray::CanEmpty() const {
    // While the stick pounds, the pieces belong to the lump.
    const Level48Controller* ctrl = lvCtrl.Get();
    return ctrl && !ctrl->isPounding();
}

void Level48Ashtray::Empty() {
    if (Level48Controller* ctrl = lvCtrl.Get()) ctrl->SpoonClick();
}

void Level48Stick::SetPupuRenderer() {
    if (Level48Controller* ctrl = lv48Ctrl.Get()) ctrl->MakeLump();
}

}  // namespace Amberlane::Level
