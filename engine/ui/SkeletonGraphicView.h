#pragma once
// Draws the skeleton graphic on its object inside the UI: the figure's origin sits at the
// centre of the object's rect, one skeleton unit is pixelsPerUnit reference pixels, and the
// figure takes this graphic's colour and the alpha of the groups above it, so panels fade
// their skeletons with everything else.
#include <memory>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonComponent;

class SkeletonGraphicView : public Graphic {
public:
    Handle<SkeletonComponent> skeleton;  // the one on this object when empty
    float pixelsPerUnit = 100;           // reference pixels per skeleton unit

    SkeletonGraphicView() { raycastTarget = false; }

    void Awake() override;
    void Draw(const UiDrawState& state) override;

private:
    std::vector<PoseSprite> sources_;  // one per part
};

}  // namespace engine
