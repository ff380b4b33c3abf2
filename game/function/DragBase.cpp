/*
 * Carries a pointer drag from press to release: the press stores the pointer's world point, each
 * drag event runs the derived type's HoldStep, and the release looks for a drop target before
 * telling its listeners. FinishHoldStep closes a step by checking arrival and travelled distance,
 * then moves offset on to the current pointer. Apart from the drag, Update copies the target's
 * place and rotation while the object is glued.
 */
#include "game/function/DragBase.h"

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Pick.h"
#include "game/controller/InputController.h"
#include "game/utility/EventWiring.h"
#include "game/utility/Layers.h"

namespace Amberlane::Function {
namespace {

using engine::Vec2;
using engine::Vec3;

// The numbers repeat those of the enum in the header and have to change together with them.
const bool kMoveStatusNames =
    engine::RegisterEnum<DragBase::MoveStatus>({{"xAndY", 0}, {"onlyX", 1}, {"onlyY", 2}});
const bool kCallBackModeNames = engine::RegisterEnum<DragBase::CallBackMode>({{"once", 0}, {"infinity", 1}});

// Crossed limits still give a defined result, unlike std::clamp: with min 5 and max 1, a value of
// 3 becomes 5 and a value of 6 becomes 1.
float ClampAxis(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

}  // namespace

void DragBase::SetMoveLimitValue(Vec2 minValue, Vec2 maxValue) {
    minLimit = minValue;
    maxLimit = maxValue;
}

void DragBase::Awake() { cam = engine::Camera::main(); }

engine::Camera* DragBase::Cam() {
    // The camera may come alive after this object in the same load.
    if (!cam) cam = engine::Camera::main();
    return cam.Get();
}

void DragBase::Start() {
    // An object that starts glued comes loose while held and glues back on release.
    if (!_isConnectTarget) return;
    OnTouchDown.AddListener(*this, [this] { OnUnConnectTarget(); });
    OnTouchUp.AddListener(*this, [this] { OnConnectTarget(); });
}

void DragBase::Update() {
    if (!_isConnectTarget) return;
    engine::GameObject* target = connectTarget.Get();
    if (!target) return;
    const Vec3 p = target->transform().position();
    // Only x and y follow the target; z is set to 0 whatever the target's depth.
    transform().SetPosition({p.x, p.y, 0});
    transform().SetRotation(target->transform().rotation());
}

Vec3 DragBase::PointerWorldPoint() {
    engine::Camera* camera = Cam();
    const Vec3 screen = Controller::InputController::instance().InputPosition();
    // With no camera to convert it, the point stays in screen coordinates.
    if (!camera) return {screen.x, screen.y, kPointerDepth};
    return camera->ScreenToWorldPoint({screen.x, screen.y, kPointerDepth});
}

void DragBase::OnMouseDown() {
    // Listeners run before the new press point is stored. The one added in Start unglues the
    // object here, so Update no longer pulls it back to the target during the hold.
    OnTouchDown.Invoke();
    offset = PointerWorldPoint();
    startPosition = offset;
    // Lets the movement callback fire once more in this press.
    isOnceMouseEvent = false;
    if (!audioId.empty()) engine::Audio::Play(audioId);
}

void DragBase::OnMouseDrag() { HoldStep(); }

void DragBase::OnMouseUp() {
    if (isAudioLoop && !audioId.empty()) engine::Audio::Stop(audioId);
    if (getHitInfo) {
        if (engine::Camera* camera = Cam()) {
            const Vec3 screen = Controller::InputController::instance().InputPosition();
            if (engine::GameObject* hit = engine::Pick({screen.x, screen.y}, LayerMask(kDropTargetLayer),
                                                       kPickDistance, camera))
                _hitTransform = hit;
        }
        // A pick that finds nothing leaves the handle empty, because it is reset after each
        // report, so OnHitInfoCallBack stays quiet. The report comes before OnTouchUp, and so
        // before a glued object is glued back.
        if (engine::GameObject* target = _hitTransform.Get()) {
            OnHitInfoCallBack.Invoke(target);
            _hitTransform.Reset();
        }
    }
    OnTouchUp.Invoke();
}

bool DragBase::ReachedDistance(Vec3 pointer) const {
    const float dx = std::fabs(pointer.x - startPosition.x);
    const float dy = std::fabs(pointer.y - startPosition.y);
    // Each axis is measured by itself, not along the diagonal: with mouseMoveDistance 2, a move of
    // 3 in x and 1 in y counts for onlyX but not for xAndY. A distance of 0 counts at the first
    // hold step.
    switch (movementStatus) {
        case MoveStatus::xAndY: return dx >= mouseMoveDistance && dy >= mouseMoveDistance;  // both axes
        case MoveStatus::onlyX: return dx >= mouseMoveDistance;
        case MoveStatus::onlyY: return dy >= mouseMoveDistance;
    }
    return false;
}

// Does not look at useMoveLimit, so the caller decides whether to clamp at all.
void DragBase::ClampPosition(Vec3& position) const {
    const bool clampX = limitStatus == MoveStatus::xAndY || limitStatus == MoveStatus::onlyX;
    const bool clampY = limitStatus == MoveStatus::xAndY || limitStatus == MoveStatus::onlyY;
    if (clampX) position.x = ClampAxis(position.x, minLimit.x, maxLimit.x);
    if (clampY) position.y = ClampAxis(position.y, minLimit.y, maxLimit.y);
}

void DragBase::FinishHoldStep(Vec3 pointer) {
    // The distance includes z: with moveArrive at z 2 and the object at z 0 it is at least 2, and
    // arrival never comes. In infinity mode the event fires again at each hold step within the
    // radius.
    if (useMoveArriveCallBack && Utility::IsWired(OnMoveArrive) &&
        Vec3::Distance(transform().position(), moveArrive) <= kArriveRadius) {
        if (arriveMode == CallBackMode::infinity) {
            OnMoveArrive.Invoke();
        } else if (!isOnceMoveEvent) {
            OnMoveArrive.Invoke();
            isOnceMoveEvent = true;
        }
    }
    if (useMouseMovementCallBack && ReachedDistance(pointer) && !isOnceMouseEvent) {
        // Set before the wiring is tested, so an unwired event logs its error once per press and
        // not at each step.
        isOnceMouseEvent = true;
        if (Utility::IsWired(OnMouseMovement)) OnMouseMovement.Invoke();
        else engine::LogError("EVENT : 'OnMovement' Without event");
    }
    offset = pointer;
}

}  // namespace Amberlane::Function
