#pragma once
// Passes an animatable tint to a skeleton every frame, after animation has run, so a clip
// or a tween on `color` fades the skeleton.
#include <cstdint>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Function {

class Armature_Color : public engine::Component {
public:
    enum class ArmatureType : int32_t {
        SkeletonStateDriven = 0,  // a skeleton driven by an animation state machine
        SkeletonDirect = 1,       // a skeleton animated directly
    };

    ArmatureType type = ArmatureType::SkeletonStateDriven;  // "armatureType" in scene files
    engine::Color color{1, 1, 1, 1};

    void Start() override;
    void LateUpdate() override;

private:
    // Our engine has one skeleton component for both kinds; which one is used follows type.
    engine::Handle<engine::SkeletonComponent> stateDriven_;
    engine::Handle<engine::SkeletonComponent> direct_;
};

}  // namespace Amberlane::Function
