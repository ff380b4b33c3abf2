#pragma once
// The black edge mask of a level: kept only on screens at least twice as wide as high
// (width / height in whole numbers above 1); on any other screen it switches itself off.
#include "engine/core/Component.h"

namespace Amberlane::Utility {

class LevelMaskBlackLine : public engine::Component {
public:
    void Start() override;
};

}  // namespace Amberlane::Utility
