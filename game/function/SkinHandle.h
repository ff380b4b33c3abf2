#pragma once
// Switches a skeleton's skin by nickname: every entry whose nickName matches, in list
// order, applies its skinName, so the last match wins; no match changes nothing.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Function {

class SkinHandle : public engine::Component {
public:
    struct Skins {
        std::string nickName;
        std::string skinName;
    };

    bool autoSet0 = false;  // apply the first entry on the first frame
    engine::Handle<engine::SkeletonComponent> skeletonAnimator;
    std::vector<Skins> skinsList;

    void SetSkin(const std::string& nickName);

    void Start() override;
};

}  // namespace Amberlane::Function
