#pragma once
// What Drag and AdditionalDrag share: the settings, gluing to a target, the press and
// release steps, the clamp, the arrival and moved-far-enough callbacks. Each of them says
// how a hold step moves its object. They are driven by the pointer events of the object's
// own collider; the pointer's world point lies 10 units in front of the camera.
//
// An event "exists" when something is wired to it (a scene call or a listener); the arrival
// and movement callbacks only count as due when theirs does.
#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "game/function/TransformEvent.h"

namespace Amberlane::Function {

class DragBase : public engine::Component {
public:
    enum class MoveStatus : int32_t { xAndY = 0, onlyX = 1, onlyY = 2 };
    enum class CallBackMode : int32_t { once = 0, infinity = 1 };

    static constexpr float kPointerDepth = 10;    // world units in front of the camera
    static constexpr float kArriveRadius = 1.0f;  // world units

    MoveStatus movementStatus = MoveStatus::xAndY;
    bool getHitInfo = false;
    bool _isConnectTarget = false;
    engine::Handle<engine::GameObject> connectTarget;
    bool useMouseMovementCallBack = false;
    float mouseMoveDistance = 0;  // world units from the press point
    bool useMoveArriveCallBack = false;
    engine::Vec3 moveArrive;
    CallBackMode arriveMode = CallBackMode::once;
    bool useMoveLimit = false;
    MoveStatus limitStatus = MoveStatus::xAndY;
    engine::Vec2 maxLimit;
    engine::Vec2 minLimit;
    engine::Event<> OnTouchDown;
    engine::Event<> OnTouchUp;
    engine::Event<> OnMouseMovement;
    engine::Event<> OnMoveArrive;
    TransformEvent OnHitInfoCallBack;  // the drop target under the pointer on release
    bool isAudioLoop = false;          // stop audioId on release
    std::string audioId;               // played on press; empty: silent

    bool isConnectTarget() const { return _isConnectTarget; }
    void SetIsConnectTarget(bool value) { _isConnectTarget = value; }
    engine::Vec3 MovementAmount() const { return _movementAmount; }
    // Only set while OnHitInfoCallBack runs.
    engine::GameObject* HitTransform() const { return _hitTransform.Get(); }

    void UpdateConnectTarget(engine::GameObject* target) { connectTarget = target; }
    void SetMoveLimit(bool value) { useMoveLimit = value; }
    void SetMoveLimitValue(engine::Vec2 minValue, engine::Vec2 maxValue);
    void OnConnectTarget() { _isConnectTarget = true; }
    void OnUnConnectTarget() { _isConnectTarget = false; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

protected:
    // Moves the object for one hold step.
    virtual void HoldStep() = 0;

    engine::Vec3 PointerWorldPoint();
    // The pointer has travelled mouseMoveDistance from the press point on the moving axes.
    bool ReachedDistance(engine::Vec3 pointer) const;
    // Clamps per limitStatus, testing the minimum first; z is left alone.
    void ClampPosition(engine::Vec3& position) const;
    // The end of a hold step: arrival, the movement callback, the new offset.
    void FinishHoldStep(engine::Vec3 pointer);

    engine::Vec3 offset;         // pointer world point of the last press or hold step
    engine::Vec3 startPosition;  // pointer world point at press
    bool isOnceMouseEvent = false;
    bool isOnceMoveEvent = false;  // a once-mode arrival has fired; never reset
    engine::Handle<engine::Camera> cam;
    engine::Vec3 _movementAmount;
    engine::Handle<engine::GameObject> _hitTransform;

private:
    engine::Camera* Cam();
};

// The shared settings and handlers, for each drag type's registration.
template <class T>
engine::Register<T>& DragFields(engine::Register<T>& r) {
    return r.Field("movementStatus", &DragBase::movementStatus)
        .Field("getHitInfo", &DragBase::getHitInfo)
        .Field("_isConnectTarget", &DragBase::_isConnectTarget)
        .Field("connectTarget", &DragBase::connectTarget)
        .Field("useMouseMovementCallBack", &DragBase::useMouseMovementCallBack)
        .Field("mouseMoveDistance", &DragBase::mouseMoveDistance)
        .Field("useMoveArriveCallBack", &DragBase::useMoveArriveCallBack)
        .Field("moveArrive", &DragBase::moveArrive)
        .Field("arriveMode", &DragBase::arriveMode)
        .Field("useMoveLimit", &DragBase::useMoveLimit)
        .Field("limitStatus", &DragBase::limitStatus)
        .Field("maxLimit", &DragBase::maxLimit)
        .Field("minLimit", &DragBase::minLimit)
        .Field("OnTouchDown", &DragBase::OnTouchDown)
        .Field("OnTouchUp", &DragBase::OnTouchUp)
        .Field("OnMouseMovement", &DragBase::OnMouseMovement)
        .Field("OnMoveArrive", &DragBase::OnMoveArrive)
        .Field("OnHitInfoCallBack", &DragBase::OnHitInfoCallBack)
        .Field("isAudioLoop", &DragBase::isAudioLoop)
        .Field("audioId", &DragBase::audioId)
        .Handler("UpdateConnectTarget", &DragBase::UpdateConnectTarget)
        .Handler("SetMoveLimit", &DragBase::SetMoveLimit)
        .Handler("OnConnectTarget", &DragBase::OnConnectTarget)
        .Handler("OnUnConnectTarget", &DragBase::OnUnConnectTarget);
}

}  // namespace Amberlane::Function
