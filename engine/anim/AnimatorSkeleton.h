#pragma once
// A world skeleton that follows the Animator on its object: each state plays the skeletal
// animation named by the state's "animation" (default: its clip's name, else the state's
// name), looping as the state loops, at the state's time. Events and completes fire as the
// animator's time passes them; the skeleton's own timeScale and animationName are not used.
// Scene fields as SkeletonAnimation.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;

class AnimatorSkeleton : public SkeletonAnimation {
public:
    void StepAnimation(float dt) override;

private:
    Handle<Animator> animator_;
    unsigned entries_ = 0;
    bool following_ = false;
};

}  // namespace engine
