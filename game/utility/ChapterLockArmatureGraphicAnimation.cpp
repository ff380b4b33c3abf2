/*
 * Plays the lock's breaking sound and animation together, then fires a second skeleton's effect
 * from a timed sequence. Play and PlayEffect are both registered as handlers, so the effect can
 * also be started on its own, without the wait.
 */
#include "game/utility/ChapterLockArmatureGraphicAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Utility {
namespace {

engine::Register<ChapterLockArmatureGraphicAnimation> kReg("ChapterLockArmatureGraphicAnimation");
const bool kFields = (ArmatureFields(kReg)
                          .Field("effect", &ChapterLockArmatureGraphicAnimation::effect)
                          .Field("effectAnimationName", &ChapterLockArmatureGraphicAnimation::effectAnimationName)
                          .Handler("Play", &ChapterLockArmatureGraphicAnimation::Play)
                          .Handler("PlayEffect", &ChapterLockArmatureGraphicAnimation::PlayEffect),
                      true);

}  // namespace

void ChapterLockArmatureGraphicAnimation::Play() {
    engine::Audio::Play(kBreakSound);
    PlayAnimation(kBreakAnimation, false);
    // Started in the same call as the sound and the break, so the delay counts from them.
    StartSequence(EffectLater());
}

void ChapterLockArmatureGraphicAnimation::PlayEffect() {
    // The effect is a separate skeleton, which PlayAnimation cannot reach because it drives
    // skeletonGraphic; an empty handle skips it.
    if (engine::SkeletonComponent* burst = effect.Get())
        burst->animationState().SetAnimation(0, effectAnimationName, false);
}

engine::Sequence ChapterLockArmatureGraphicAnimation::EffectLater() {
    co_await engine::Wait(kEffectDelay);
    PlayEffect();
}

}  // namespace Amberlane::Utility
