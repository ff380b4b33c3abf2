/*
 * Joins the touch events of two cut zones and a background into one cut. Awake adds the listeners;
 * after that a touch down on a zone shuts that zone, sets downCheck and starts the drawn line, and
 * a lift on a zone sets upCheck and runs Check. With both flags set and a listener on OnCut, Check
 * shuts all three colliders and reports the cut. The background handler is the way back to a fresh
 * start.
 */
#include "game/function/CutHadle.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/function/Clicked.h"
#include "game/function/CutStroke.h"
#include "game/utility/EventWiring.h"

namespace Amberlane::Function {
namespace {

using engine::BoxCollider2D;
using engine::Handle;

const auto kReg = engine::Register<CutHadle>("CutHadle")
                      .Field("collider1", &CutHadle::collider1)
                      .Field("collider2", &CutHadle::collider2)
                      .Field("backGroundCollider", &CutHadle::backGroundCollider)
                      .Field("OnCut", &CutHadle::OnCut)
                      .Field("downCheck", &CutHadle::downCheck)
                      .Field("upCheck", &CutHadle::upCheck)
                      .Handler("SetColliderEnabled", &CutHadle::SetColliderEnabled)
                      .Handler("CloseCollider1", &CutHadle::CloseCollider1)
                      .Handler("CloseCollider2", &CutHadle::CloseCollider2)
                      .Handler("OpenCollider", &CutHadle::OpenCollider)
                      .Handler("CloseCollider", &CutHadle::CloseCollider)
                      .Handler("OnCutColliderClickDown", &CutHadle::OnCutColliderClickDown)
                      .Handler("OnCutColliderClickUp", &CutHadle::OnCutColliderClickUp)
                      .Handler("OnBackGroundColliderClick", &CutHadle::OnBackGroundColliderClick)
                      .Handler("Check", &CutHadle::Check);

// A handle without a collider is skipped, so the switching methods also work on a partly filled
// set.
void SwitchZone(const Handle<BoxCollider2D>& collider, bool on) {
    if (BoxCollider2D* c = collider.Get()) c->SetEnabled(on);
}

}  // namespace

void CutHadle::Awake() {
    // Wraps a member function as a listener, so the table below can name a different close method
    // for each zone.
    auto call = [this](void (CutHadle::*method)()) { return [this, method] { (this->*method)(); }; };
    struct Zone {
        const Handle<BoxCollider2D>& collider;
        void (CutHadle::*close)();  // null for the background
    };
    // The order matters because the loop stops at the first zone without a Clicked: if collider2
    // lacks one, collider1 is already wired but the background is not.
    const Zone zones[] = {{collider1, &CutHadle::CloseCollider1},
                          {collider2, &CutHadle::CloseCollider2},
                          {backGroundCollider, nullptr}};
    for (const Zone& zone : zones) {
        BoxCollider2D* collider = zone.collider.Get();
        Clicked* clicked = collider ? collider->gameObject().GetComponent<Clicked>() : nullptr;
        if (!clicked) {
            // The zones after a broken one stay unwired, as before.
            engine::LogError("not found clicked with " + (collider ? collider->gameObject().name() : std::string()));
            return;
        }
        if (zone.close) {
            clicked->_event_ClickDown_AnyDirection.AddListener(*this, call(zone.close));
            clicked->_event_ClickDown_AnyDirection.AddListener(*this, call(&CutHadle::OnCutColliderClickDown));
            // The lift listener is the same for both zones and isn't told which one it came from.
            // It relies on the starting zone being shut by then.
            clicked->_event_ClickUp_AnyDirection.AddListener(*this, call(&CutHadle::OnCutColliderClickUp));
        } else {
            // Listens to both ends of a touch, so a stroke that starts on a zone and misses the
            // other is dropped when it lifts here.
            clicked->_event_ClickDown_AnyDirection.AddListener(*this, call(&CutHadle::OnBackGroundColliderClick));
            clicked->_event_ClickUp_AnyDirection.AddListener(*this, call(&CutHadle::OnBackGroundColliderClick));
        }
    }
}

void CutHadle::SetColliderEnabled(bool value) {
    SwitchZone(collider1, value);
    SwitchZone(collider2, value);
    SwitchZone(backGroundCollider, value);
}

// The offset is added to the current position, so repeated calls add up: a zone at (2, 1, 5) moved
// by (1, -1) lands on (3, 0, 0).
void CutHadle::SetColliderPositionWithAddition(engine::Vec2 value) {
    for (const auto* zone : {&collider1, &collider2})
        if (BoxCollider2D* c = zone->Get()) {
            engine::Transform& t = c->gameObject().transform();
            const engine::Vec3 p = t.position();
            t.SetPosition({p.x + value.x, p.y + value.y, 0});
        }
}

void CutHadle::CloseCollider1() { SwitchZone(collider1, false); }
void CutHadle::CloseCollider2() { SwitchZone(collider2, false); }

// Leaves the background as it is; after CloseCollider it takes SetColliderEnabled(true) to bring
// that back too.
void CutHadle::OpenCollider() {
    SwitchZone(collider1, true);
    SwitchZone(collider2, true);
}

void CutHadle::CloseCollider() { SetColliderEnabled(false); }

void CutHadle::OnCutColliderClickDown() {
    downCheck = true;
    CutStroke::Begin();
}

void CutHadle::OnCutColliderClickUp() {
    upCheck = true;
    Check();
}

void CutHadle::Check() {
    if (downCheck && upCheck) {
        // Without anyone to tell, the cut waits: the flags stay set.
        if (!Utility::IsWired(OnCut)) return;
        // Shut before the event goes out, so a listener that switches the zones on again has the
        // last word.
        CloseCollider();
        OnCut.Invoke();
    } else if (downCheck || upCheck) {
        // A stroke that began off the zones and lifts on one arrives with upCheck alone; clearing
        // it keeps that lift from pairing with a later touch down.
        downCheck = false;
        upCheck = false;
    }
}

void CutHadle::OnBackGroundColliderClick() {
    downCheck = false;
    upCheck = false;
    // The zone where the stroke began was shut on touch down, so it has to be opened for the next
    // try.
    OpenCollider();
}

}  // namespace Amberlane::Function
