/*
 * A slot counts as taken when its object has a child, so PutInSlot fills one by reparenting the
 * piece and DestroyItems frees it by detaching; no other record is kept. A press shrinks the
 * contents, waits out the shrink in a sequence and then calls the derived class's Empty. The Lump
 * functions hold no state of their own: the caller passes in the lump, sticks, smoke or templates
 * to act on.
 */
#include "game/function/LumpAshtray.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/function/Drag.h"

namespace Amberlane::Function {
namespace {

constexpr const char* kSmokeTweens = "1";
constexpr const char* kSmashAnimation = "Smash";

}  // namespace

engine::GameObject* SlotAshtray::ItemIn(size_t slot) const {
    // Null stands for an index past the list, a slot object that is gone, or a slot with no child,
    // so OnMouseDown can ask for slots 0 and 1 without checking the list's length.
    if (slot >= connectTarget.size()) return nullptr;
    engine::GameObject* s = connectTarget[slot].Get();
    if (!s || s->transform().childCount() == 0) return nullptr;
    return &s->transform().GetChild(0)->gameObject();
}

engine::GameObject* SlotAshtray::FirstEmptySlot() const {
    // ItemIn is also null for a slot whose object is gone, so s is tested first; otherwise such a
    // slot would end the search with null while a later one is free.
    for (size_t i = 0; i < connectTarget.size(); ++i)
        if (engine::GameObject* s = connectTarget[i].Get(); s && !ItemIn(i)) return s;
    return nullptr;
}

void SlotAshtray::SetActiveItems(bool active) const {
    for (size_t slot = 0; slot < connectTarget.size(); ++slot)
        if (engine::GameObject* item = ItemIn(slot)) item->SetActive(active);
}

void SlotAshtray::DestroyItems() const {
    for (size_t slot = 0; slot < connectTarget.size(); ++slot)
        if (engine::GameObject* item = ItemIn(slot)) {
            // Detached before the destruction, so ItemIn stops finding it at once, whenever the
            // destruction itself takes effect.
            item->transform().SetParent(nullptr);
            engine::Destroy(item);
        }
}

void SlotAshtray::OnMouseDown() {
    // Without the isEmptying_ test a second press during the shrink would start a second sequence,
    // and Empty would run twice.
    if (isEmptying_ || !CanEmpty()) return;
    engine::GameObject* first = ItemIn(0);
    engine::GameObject* second = ItemIn(1);
    if (!first && !second) return;
    for (engine::GameObject* item : {first, second})
        if (item) engine::Tween::Scale(item->transform(), 0.f, kShrinkTime);
    isEmptying_ = true;
    StartSequence(EmptyAfterShrink());
}

engine::Sequence SlotAshtray::EmptyAfterShrink() {
    co_await engine::Wait(kShrinkTime);
    // Cleared before Empty, so code that Empty runs already sees isEmptying() as false.
    isEmptying_ = false;
    Empty();
}

namespace Lump {

bool IsShown(const engine::SpriteRenderer* lump) { return lump && lump->gameObject().activeSelf(); }

void HideAtHome(engine::SpriteRenderer* lump) {
    if (!lump) return;
    lump->gameObject().SetActive(false);
    if (auto* drag = lump->gameObject().GetComponent<Drag>())
        if (engine::GameObject* home = drag->connectTarget.Get()) {
            // Only x and y come from the home: one at (2, 3, 5) puts the lump at (2, 3, 0).
            const engine::Vec3 p = home->transform().position();
            lump->transform().SetPosition({p.x, p.y, 0});
        }
}

void GiveBack(std::vector<engine::Handle<engine::GameObject>>& templates) {
    // A template whose object is gone gives nothing back. The clone is activated explicitly
    // because its template may be inactive, and clearing the list keeps a second call from making
    // duplicates.
    for (const auto& t : templates)
        if (engine::GameObject* original = t.Get())
            if (engine::GameObject* clone = engine::World::Instance().Instantiate(*original)) clone->SetActive(true);
    templates.clear();
}

void ShowStick(engine::GameObject* stick, engine::GameObject* armature, bool still) {
    if (stick) stick->SetActive(still);
    if (!armature) return;
    armature->SetActive(!still);
    if (!still)
        if (auto* skeleton = armature->GetComponent<engine::SkeletonAnimation>()) skeleton->PlayAnimation(kSmashAnimation);
}

void Smoke(engine::SpriteRenderer* smoke, engine::ParticleSystem* burst, engine::ParticleSystem* cloud) {
    if (smoke) smoke->gameObject().SetActive(true);
    engine::Tweens::Rewind(kSmokeTweens);
    engine::Tweens::Play(kSmokeTweens);
    for (engine::ParticleSystem* ps : {burst, cloud})
        if (ps) ps->Play();
}

void ArmPiece(engine::Component& piece, const char* homeName) {
    auto* drag = piece.GetComponent<Drag>();
    if (!drag) return;
    // With a null name, or one that finds no object, the drag keeps the target it has, and the
    // steps below still run.
    if (homeName)
        if (engine::GameObject* home = engine::World::Instance().Find(homeName)) drag->UpdateConnectTarget(home);
    drag->OnConnectTarget();
    if (auto* box = piece.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

void PutInSlot(engine::Component& piece, engine::GameObject& slot) {
    if (auto* drag = piece.GetComponent<Drag>()) drag->SetEnabled(false);
    if (auto* box = piece.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    // Becoming the slot's child is what marks the slot as taken.
    piece.transform().SetParent(&slot.transform(), false);
    piece.transform().SetLocalPosition({0, 0, 0});
}

}  // namespace Lump

}  // namespace Amberlane::Function
