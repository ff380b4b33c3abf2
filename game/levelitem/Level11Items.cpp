#include "game/levelitem/Level11Items.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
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
                             .Field("connectTarget", &Level11Ashtray::connectTarget);
const auto kRegStick = engine::Register<Level11Stick>("Level11Stick")
                           .Field("lv11Ctrl", &Level11Stick::lv11Ctrl)
                           .Handler("SetPupuRenderer", &Level11Stick::SetPupuRenderer);

constexpr const char* kAshtrayCollider = "AshtrayCollider";

// Each bug's home on its perch.
const char* HomeOf(const std::string& colorName) {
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
    if (const char* home = HomeOf(colorName))
        if (GameObject* target = engine::World::Instance().Find(home)) drag->UpdateConnectTarget(target);
    drag->OnConnectTarget();
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

void Level11Bug::GetHitInfo(GameObject* target) {
    if (!target || target->name() != kAshtrayCollider) return;
    auto* ctrl = engine::World::Instance().FindObjectOfType<Level11Controller>();
    Level11Ashtray* ashtray = ctrl ? ctrl->lv11Ashtray.Get() : nullptr;
    if (!ashtray) return;
    GameObject* slot = ashtray->FirstEmptySlot();
    if (!slot) return;
    if (ctrl->IsLumpShown()) return;  // no bugs while a lump is there
    if (auto* drag = GetComponent<Function::Drag>()) drag->SetEnabled(false);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    transform().SetParent(&slot->transform(), false);
    transform().SetLocalPosition({0, 0, 0});
    ctrl->SetColor(colorName);
}

GameObject* Level11Ashtray::BugIn(size_t slot) const {
    if (slot >= connectTarget.size()) return nullptr;
    GameObject* s = connectTarget[slot].Get();
    if (!s || s->transform().childCount() == 0) return nullptr;
    return &s->transform().GetChild(0)->gameObject();
}

GameObject* Level11Ashtray::FirstEmptySlot() const {
    for (size_t i = 0; i < connectTarget.size(); ++i)
        if (GameObject* s = connectTarget[i].Get(); s && !BugIn(i)) return s;
    return nullptr;
}

void Level11Ashtray::OnMouseDown() {
    Level11Controller* ctrl = lvCtrl.Get();
    // While the stick crushes, the bugs belong to the lump.
    if (!ctrl || ctrl->isCrushing() || isEmptying_) return;
    GameObject* first = BugIn(0);
    GameObject* second = BugIn(1);
    if (!first && !second) return;
    for (GameObject* bug : {first, second})
        if (bug) engine::Tween::Scale(bug->transform(), 0.f, kShrinkTime);
    isEmptying_ = true;
    StartSequence(EmptyAshtray());
}

engine::Sequence Level11Ashtray::EmptyAshtray() {
    co_await engine::Wait(kShrinkTime);
    isEmptying_ = false;
    if (Level11Controller* ctrl = lvCtrl.Get()) ctrl->SpoonClick();
}

void Level11Stick::SetPupuRenderer() {
    if (Level11Controller* ctrl = lv11Ctrl.Get()) ctrl->StartLumpRoutine();
}

}  // namespace Amberlane::Level
