#pragma once
// Level 6's goose: its tint (faded out at the end) and its two tap zones, which the head's
// clips open and close so that a zone only takes taps while the head can turn that way.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level6Goose : public engine::Component {
public:
    engine::Color color = engine::Color::White();  // the skeleton's tint, every frame
    engine::Handle<engine::GameObject> leftCollider;
    engine::Handle<engine::GameObject> rightCollider;

    // Animation events of the goose's clips.
    void OpenLeftCollider() { SetZone(leftCollider, true); }
    void OpenRightCollider() { SetZone(rightCollider, true); }
    void CloseLeftCollider() { SetZone(leftCollider, false); }
    void CloseRightCollider() { SetZone(rightCollider, false); }

    void Awake() override;
    void Update() override;

private:
    static void SetZone(const engine::Handle<engine::GameObject>& zone, bool open);
    engine::Handle<engine::SkeletonAnimation> skeleton;
};

}  // namespace Amberlane::Level
