#pragma once
// The lock over a chapter card: "ALLL22" breaks it with the "U2_Rose" sound, and its effect
// (a burst of petals, itself a skeleton drawn in the UI) follows 2.05 s later.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/utility/ArmatureGraphicAnimation.h"

namespace Amberlane::Utility {

class ChapterLockArmatureGraphicAnimation : public ArmatureGraphicAnimation {
public:
    static constexpr const char* kBreakAnimation = "ALLL22";
    static constexpr const char* kBreakSound = "U2_Rose";
    static constexpr float kEffectDelay = 2.05f;  // seconds after the lock starts to break

    engine::Handle<engine::SkeletonComponent> effect;
    std::string effectAnimationName = "Burst";

    void Play();
    void PlayEffect();

private:
    engine::Sequence EffectLater();
};

}  // namespace Amberlane::Utility
