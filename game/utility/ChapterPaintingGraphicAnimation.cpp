/*
 * Drives a chapter picture through the inherited track 0 calls. Open loops the resting animation
 * at once, while Unlock plays its own animation once and queues that same loop behind it.
 */
#include "game/utility/ChapterPaintingGraphicAnimation.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Registry.h"

namespace Amberlane::Utility {
namespace {

engine::Register<ChapterPaintingGraphicAnimation> kReg("ChapterPaintingGraphicAnimation");
const bool kFields = (ArmatureFields(kReg)
                          .Field("openAnimationName", &ChapterPaintingGraphicAnimation::openAnimationName)
                          .Field("unlockAnimationName", &ChapterPaintingGraphicAnimation::unlockAnimationName)
                          .Handler("Open", &ChapterPaintingGraphicAnimation::Open)
                          .Handler("Unlock", &ChapterPaintingGraphicAnimation::Unlock),
                      true);

}  // namespace

void ChapterPaintingGraphicAnimation::Open() { PlayAnimation(openAnimationName, true); }

void ChapterPaintingGraphicAnimation::Unlock() {
    // The entry is null without a skeleton or for an unknown name, hence the check before its
    // blend time is zeroed. Only the unlock entry is changed; the queued loop keeps its own blend.
    if (engine::TrackEntry* unlock = PlayAnimation(unlockAnimationName, false)) unlock->mixDuration = 0;
    AddAnimation(openAnimationName, true, 0);
}

}  // namespace Amberlane::Utility
