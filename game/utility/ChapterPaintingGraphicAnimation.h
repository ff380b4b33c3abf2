#pragma once
// The picture of a chapter card: its resting animation once open, and the unlock that plays
// straight into it.
#include <string>

#include "game/utility/ArmatureGraphicAnimation.h"

namespace Amberlane::Utility {

class ChapterPaintingGraphicAnimation : public ArmatureGraphicAnimation {
public:
    std::string openAnimationName = "Open";
    std::string unlockAnimationName = "Unlock";

    // The open animation, looping.
    void Open();
    // The unlock once, cut in without blending, then the open animation looping.
    void Unlock();
};

}  // namespace Amberlane::Utility
