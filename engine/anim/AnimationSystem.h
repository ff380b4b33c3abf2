#pragma once
// Steps every enabled animator, then every skeleton, in the animation phase of the frame.
// Components join in OnEnable and leave in OnDisable/OnDestroy; the lists keep their
// capacity, so a steady frame allocates nothing.
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;
struct RenderContext;
class SkeletonComponent;

class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& Instance();

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(SkeletonComponent* skeleton);
    void Remove(SkeletonComponent* skeleton);
    int animatorCount() const;
    // The sprites every animator's clips switch to (enabled or not), made in a scene's load frame.
    void PrepareKeyedSprites(RenderContext& ctx);

    void OnAnimate(float dt) override;
    void OnWorldReset() override;

private:
    AnimationSystem();
    template <class T> void Step(std::vector<T*>& list, float dt);
    std::vector<Animator*> animators_;
    std::vector<SkeletonComponent*> skeletons_;
    int depth_ = 0;  // removals while stepping leave a null, swept afterwards
};

}  // namespace engine
