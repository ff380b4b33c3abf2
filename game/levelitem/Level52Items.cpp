/*
 * Moves pieces in and out of two bottles and keeps count of them. A drop reaches OnGetHitInfo
 * through Drag's callback; GoInto asks the bottle for a place, makes it the piece's parent and
 * starts the fall. RemovePlace undoes this through TakeOut. A place is taken when it has a child,
 * so the parenting and the counters placeStatus and status_ must change together.
 */
#include "game/levelitem/Level52Items.h"

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Amberlane::Level {
namespace {

const auto kBottleReg = engine::Register<Level52Bottle>("Level52Bottle")
                            .Field("itemPlace", &Level52Bottle::itemPlace)
                            .Field("bottleTop", &Level52Bottle::bottleTop)
                            .Field("bottleTopStand", &Level52Bottle::bottleTopStand)
                            .Field("placeStatus", &Level52Bottle::placeStatus)
                            .Handler("RemovePlace", &Level52Bottle::RemovePlace);

const auto kItemReg = engine::Register<Level52Item>("Level52Item")
                          .Field("momBottle", &Level52Item::momBottle)
                          .Field("dadBottle", &Level52Item::dadBottle)
                          .Field("moveToBottleTopTime", &Level52Item::moveToBottleTopTime)
                          .Field("moveToBottleBottomTime", &Level52Item::moveToBottleBottomTime)
                          .Field("ren", &Level52Item::ren)
                          .Field("drag", &Level52Item::drag)
                          .Field("itemCollider", &Level52Item::itemCollider)
                          .Field("standPos", &Level52Item::standPos)
                          .Field("sortingOrder", &Level52Item::sortingOrder)
                          .Handler("OnGetHitInfo", &Level52Item::OnGetHitInfo);

constexpr const char* kMomTarget = "MomBottle_Collider";
constexpr const char* kDadTarget = "DadBottle_Collider";
constexpr float kBackTime = 0.4f;  // seconds back to its standing place

bool IsFree(const engine::Handle<engine::GameObject>& place) {
    const engine::GameObject* p = place.Get();
    return p && p->transform().childCount() == 0;
}

}  // namespace

// Counts the piece in at once, so the caller must parent it to the returned place straight away;
// until then the place still looks free. With free places A, B and C, piece B takes B, moving
// placeStatus from -1 to 0 and status_ from 0 to 1. A piece D then takes A, which raises
// placeStatus to 1 and leaves status_ at 1.
engine::GameObject* Level52Bottle::GetPlace(const std::string& itemName) {
    for (const auto& place : itemPlace) {
        if (!IsFree(place) || place.Get()->name() != itemName) continue;
        ++placeStatus;
        ++status_;
        return place.Get();
    }
    for (const auto& place : itemPlace) {
        if (!IsFree(place)) continue;
        ++placeStatus;
        return place.Get();
    }
    return nullptr;
}

void Level52Bottle::RemovePlace() {
    if (placeStatus < 0) return;
    // Goes by the order of itemPlace, not by which piece went in last.
    for (const auto& handle : itemPlace) {
        engine::GameObject* place = handle.Get();
        if (!place || place->transform().childCount() != 1) continue;
        engine::GameObject& piece = place->transform().children().front()->gameObject();
        // Mirrors GetPlace: only a piece in its own place was counted in status_.
        if (piece.name() == place->name()) --status_;
        // Either branch takes the piece off the place, which frees it for GetPlace.
        if (Level52Item* item = piece.GetComponent<Level52Item>()) item->TakeOut();
        else piece.transform().SetParent(nullptr);
        --placeStatus;
        return;
    }
}

void Level52Item::Start() {
    if (!ren) ren = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!itemCollider) itemCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (!drag) drag = gameObject().GetComponent<Function::Drag>();
    if (Function::Drag* d = drag.Get()) d->OnHitInfoCallBack.AddListener(*this, [this](engine::GameObject* hit) { OnGetHitInfo(hit); });
    // The renderer's own order is kept for inside the bottle; outside, the piece is drawn at
    // kLooseOrder.
    if (engine::SpriteRenderer* r = ren.Get()) {
        sortingOrder = r->sortingOrder;
        r->sortingOrder = kLooseOrder;
    }
    // Position and parent must be read here, before GoInto changes them: BackToStand and TakeOut
    // rely on them.
    standPos = transform().position();
    if (engine::Transform* parent = transform().parent()) standParent_ = &parent->gameObject();
}

void Level52Item::OnGetHitInfo(engine::GameObject* hit) {
    if (!hit) return;
    if (hit->name() == kMomTarget) {
        if (Level52Bottle* b = momBottle.Get()) GoInto(*b);
    } else if (hit->name() == kDadTarget) {
        if (Level52Bottle* b = dadBottle.Get()) GoInto(*b);
    } else {
        // Dropped on something else: back to where it stood, in no bottle's count.
        place.Reset();
        BackToStand();
    }
}

void Level52Item::GoInto(Level52Bottle& bottle) {
    bottleTop = bottle.bottleTop;
    bottleTopStand = bottle.bottleTopStand;
    engine::GameObject* given = bottle.GetPlace(gameObject().name());
    if (!given) {
        // A full bottle takes no more.
        BackToStand();
        return;
    }
    place = given;
    transform().SetParent(&given->transform());
    // Off while the piece is in the bottle; TakeOut turns it on again.
    if (engine::BoxCollider2D* c = itemCollider.Get()) c->SetEnabled(false);
    if (engine::SpriteRenderer* r = ren.Get()) r->sortingOrder = sortingOrder;
    StartSequence(FallToPlace(given->name() == gameObject().name()));
}

// Needs the parent set already, since the second leg runs to local zero, which is the place
// itself. With both times at 1 the fall takes two seconds. A piece in another's place keeps its
// tilt, as only ownPlace turns it upright.
engine::Sequence Level52Item::FallToPlace(bool ownPlace) {
    engine::Tweens::Kill(gameObject());
    if (engine::GameObject* stand = bottleTopStand.Get()) transform().SetPosition(stand->transform().position());
    if (engine::GameObject* top = bottleTop.Get())
        engine::Tween::Move(transform(), top->transform().position(), moveToBottleTopTime);
    engine::Tween::Scale(transform(), 1, moveToBottleTopTime);
    co_await engine::Wait(moveToBottleTopTime);
    engine::Tween::LocalMove(transform(), {0, 0, 0}, moveToBottleBottomTime);
    if (ownPlace) engine::Tween::LocalRotate(transform(), 0, moveToBottleBottomTime);
}

void Level52Item::BackToStand() {
    engine::Tweens::Kill(gameObject());
    engine::Tween::Move(transform(), standPos, kBackTime);
}

void Level52Item::TakeOut() {
    // The sequence goes first, then the tweens. A piece taken out during the first leg would
    // otherwise come out of the wait and start moving to local zero of its new parent.
    StopAllSequences();
    engine::Tweens::Kill(gameObject());
    engine::GameObject* home = standParent_.Get();
    transform().SetParent(home ? &home->transform() : nullptr);
    transform().SetPosition(standPos);
    transform().SetLocalScale({1, 1, 1});
    transform().SetRotation(0);
    if (engine::SpriteRenderer* r = ren.Get()) r->sortingOrder = kLooseOrder;
    if (engine::BoxCollider2D* c = itemCollider.Get()) c->SetEnabled(true);
}

}  // namespace Amberlane::Level
