/*
 * Steps the registered animators and skeletons once per OnAnimate call, animators first. The lists
 * hold plain pointers that the system doesn't own, so a component must be removed before it goes
 * away. Removal during a step blanks the slot, and the blanks are swept out when the outermost
 * step ends.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

template <class T> void AddTo(std::vector<T*>& list, T* item) {
    // A second entry for the same component would step it twice per frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T> void RemoveFrom(std::vector<T*>& list, T* item, bool stepping) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Erasing would shift the list under the running loop: if the first of A, B, C left during its
    // own step, B would move into slot 0 and be skipped.
    if (stepping) *it = nullptr;
    else list.erase(it);
}

}  // namespace

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

AnimationSystem::AnimationSystem() = default;

void AnimationSystem::Add(Animator* animator) { AddTo(animators_, animator); }
void AnimationSystem::Remove(Animator* animator) { RemoveFrom(animators_, animator, depth_ > 0); }
void AnimationSystem::Add(SkeletonComponent* skeleton) { AddTo(skeletons_, skeleton); }
void AnimationSystem::Remove(SkeletonComponent* skeleton) { RemoveFrom(skeletons_, skeleton, depth_ > 0); }

int AnimationSystem::animatorCount() const {
    // Slots blanked during a step don't count.
    return int(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

template <class T> void AnimationSystem::Step(std::vector<T*>& list, float dt) {
    // By index with the count taken first: ones that join during the step start next frame.
    const size_t count = list.size();
    // The second bound covers a list emptied during the step, as OnWorldReset does.
    for (size_t i = 0; i < count && i < list.size(); ++i)
        if (T* item = list[i]; item && item->isActiveAndEnabled()) item->StepAnimation(dt);
}

void AnimationSystem::OnAnimate(float dt) {
    ++depth_;
    Step(animators_, dt);
    Step(skeletons_, dt);  // after animators, so a skeleton follows this frame's states
    --depth_;
    // A nested call must not sweep, since the outer loop is still using the indexes.
    if (depth_ == 0) {
        std::erase(animators_, nullptr);
        std::erase(skeletons_, nullptr);
    }
}

void AnimationSystem::PrepareKeyedSprites(RenderContext& ctx) {
    // Inactive objects too: a stage switched on later animates from its first frame.
    for (auto* scene : World::Instance().scenes())
        for (auto& object : scene->objects())
            if (!object->isDestroyPending())
                for (auto* animator : object->GetComponents<Animator>()) animator->PrepareKeyedSprites(ctx);
}

// Forgets the components without calling into them, then empties both caches.
void AnimationSystem::OnWorldReset() {
    animators_.clear();
    skeletons_.clear();
    ClearControllerCache();
    ClearSkeletonDataCache();
}

}  // namespace engine
