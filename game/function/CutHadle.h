#pragma once
// A cut: a stroke that begins on one cut zone and lifts on the other. The zone where the
// stroke began switches off at once, so the lift can't land on it again; a touch that
// begins or ends on the background resets the flags and switches both zones back on.
// Each of the three collider objects carries a Clicked, whose events drive this.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"

namespace Amberlane::Function {

class CutHadle : public engine::Component {
public:
    engine::Handle<engine::BoxCollider2D> collider1;
    engine::Handle<engine::BoxCollider2D> collider2;
    engine::Handle<engine::BoxCollider2D> backGroundCollider;
    engine::Event<> OnCut;
    bool downCheck = false;  // the stroke began on a cut zone
    bool upCheck = false;    // the stroke ended on a cut zone

    void SetColliderEnabled(bool value);                  // all three
    void SetColliderPositionWithAddition(engine::Vec2 value);  // moves both cut zones, z to 0
    void CloseCollider1();
    void CloseCollider2();
    void OpenCollider();   // both cut zones
    void CloseCollider();  // all three

    void OnCutColliderClickDown();
    void OnCutColliderClickUp();
    void OnBackGroundColliderClick();
    void Check();

    void Awake() override;
};

}  // namespace Amberlane::Function
