/*
 * Starts and queues animations by name on track 0 of one skeleton. Awake settles which skeleton
 * that is, and both play calls resolve the handle anew, giving null when it is empty, so callers
 * must check the entry before using it.
 */
#include "game/utility/ArmatureGraphicAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Amberlane::Utility {
namespace {

engine::Register<ArmatureGraphicAnimation> kReg("ArmatureGraphicAnimation");
// The comma expression runs the field registration for its side effect and yields true, which
// gives the call a variable to initialise.
const bool kFields = (ArmatureFields(kReg), true);

}  // namespace

void ArmatureGraphicAnimation::Awake() {
    // A skeleton set in the scene wins; the lookup only fills an empty handle.
    if (!skeletonGraphic) skeletonGraphic = GetComponent<engine::SkeletonComponent>();
    if (!skeletonGraphic) engine::LogWarning("[ArmatureGraphicAnimation] No skeleton on \"" + gameObject().Path() + "\"");
}

engine::TrackEntry* ArmatureGraphicAnimation::PlayAnimation(const std::string& animationName, bool loop) {
    engine::SkeletonComponent* figure = skeletonGraphic.Get();
    return figure ? figure->animationState().SetAnimation(0, animationName, loop) : nullptr;
}

engine::TrackEntry* ArmatureGraphicAnimation::AddAnimation(const std::string& animationName, bool loop, float delay) {
    engine::SkeletonComponent* figure = skeletonGraphic.Get();
    return figure ? figure->animationState().AddAnimation(0, animationName, loop, delay) : nullptr;
}

}  // namespace Amberlane::Utility
