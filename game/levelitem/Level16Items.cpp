/*
 * Drives a hand dragged to a connection point, an item that follows another object, and a ring
 * that is pulled and springs back. The hand's handlers turn on isConnect: until it is set only
 * touch down and up act, afterwards only the tap does. The ring's share isClick, raised on touch
 * down and cleared by arrival or release. Progress goes out through the controller handle, and an
 * unset handle skips its step.
 */
#include "game/levelitem/Level16Items.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/function/Drag.h"
#include "game/levelcontroller/Level16Controller.h"

namespace Amberlane::Level {
namespace {

const auto kHandReg = engine::Register<Level16Hand>("Level16Hand")
                          .Field("lv16Ctrl", &Level16Hand::lv16Ctrl)
                          .Field("handConnectPoint", &Level16Hand::handConnectPoint)
                          .Field("doanim", &Level16Hand::doanim)
                          .Field("startPoint", &Level16Hand::startPoint)
                          .Field("connectDistance", &Level16Hand::connectDistance)
                          .Field("isConnect", &Level16Hand::isConnect)
                          .Handler("OnClickDown", &Level16Hand::OnClickDown)
                          .Handler("OnClickUp", &Level16Hand::OnClickUp)
                          .Handler("OnClick", &Level16Hand::OnClick);

const auto kItemReg = engine::Register<Level16Item>("Level16Item")
                          .Field("connect", &Level16Item::connect)
                          .Field("ctrl", &Level16Item::ctrl);

const auto kRingReg = engine::Register<Level16PullRing>("Level16PullRing")
                          .Field("lv16Ctrl", &Level16PullRing::lv16Ctrl)
                          .Field("boxCollider", &Level16PullRing::boxCollider)
                          .Field("standPoint", &Level16PullRing::standPoint)
                          .Field("isClick", &Level16PullRing::isClick)
                          .Handler("OnClickDown", &Level16PullRing::OnClickDown)
                          .Handler("OnClickUp", &Level16PullRing::OnClickUp)
                          .Handler("OnMoveArrive", &Level16PullRing::OnMoveArrive);

constexpr float kHandBackTime = 0.75f;
constexpr float kRingBackTime = 0.5f;
constexpr const char* kHandTweens = "Hand";

}  // namespace

void Level16Hand::Start() { collider2D = gameObject().GetComponent<engine::Collider2D>(); }

// Pauses the hand's tweens first, so a spring-back still running does not pull against the finger.
// The "Hand" tweens started here are the ones a missed release plays backwards.
void Level16Hand::OnClickDown() {
    if (isConnect) return;
    engine::Tweens::Pause(gameObject());
    engine::Tweens::PlayForward(kHandTweens);
}

// The distance test is strict: with the default connectDistance of 3, a release at 2.9 connects
// and one at exactly 3 springs back, as does one with no connection point set.
void Level16Hand::OnClickUp() {
    if (isConnect) return;
    engine::GameObject* point = handConnectPoint.Get();
    if (point && engine::Vec3::Distance(transform().position(), point->transform().position()) < connectDistance) {
        engine::Audio::Play("U1_Connect");
        if (auto* drag = GetComponent<Function::Drag>()) drag->OnConnectTarget();
        // From here OnClickDown and OnClickUp return at once, so a later touch neither moves the
        // hand back nor connects it twice.
        isConnect = true;
        return;
    }
    engine::Tweens::PlayBackwards(kHandTweens);
    engine::Tween::Move(transform(), startPoint, kHandBackTime).SetLink(gameObject());
}

void Level16Hand::OnClick() {
    if (!isConnect) return;
    if (Level16Controller* ctrl = lv16Ctrl.Get()) ctrl->OnNextGround();
    // Off after the first accepted tap, so another cannot call OnNextGround again.
    if (engine::Collider2D* c = collider2D.Get()) c->SetEnabled(false);
}

// Copies position and rotation but leaves scale alone; with no target the item stays where it is.
void Level16Item::Update() {
    engine::GameObject* target = connect.Get();
    if (!target) return;
    transform().SetPosition(target->transform().position());
    transform().SetRotation(target->transform().rotation());
}

void Level16PullRing::Start() {
    if (!boxCollider.Get()) boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

void Level16PullRing::OnMoveArrive() {
    if (!isClick) return;
    if (Level16Controller* ctrl = lv16Ctrl.Get()) ctrl->OnPlayAnimation();
    // Cleared so that a second arrival in the same pull does nothing; the next touch down raises
    // it again.
    isClick = false;
}

void Level16PullRing::OnClickUp() {
    isClick = false;
    engine::BoxCollider2D* box = boxCollider.Get();
    // The ring cannot be grabbed while it springs back; the tween's completion turns the collider
    // on again.
    if (box) box->SetEnabled(false);
    // The callback runs half a second later, so it holds a handle and checks it rather than
    // keeping a raw pointer to a collider that may be gone.
    engine::Handle<engine::BoxCollider2D> handle(box);
    engine::Tween::Move(transform(), standPoint, kRingBackTime).SetLink(gameObject()).OnComplete([handle] {
        if (engine::BoxCollider2D* b = handle.Get()) b->SetEnabled(true);
    });
}

}  // namespace Amberlane::Level
