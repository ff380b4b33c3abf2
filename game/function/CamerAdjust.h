#pragma once
// Fits the orthographic camera on its object to the screen when created: a screen wider
// than the design aspect keeps the size; a narrower one grows it so the design's visible
// width stays on screen.
#include "engine/core/Component.h"

namespace Amberlane::Function {

class CamerAdjust : public engine::Component {
public:
    float orthographicSize = 5.38f;
    float initial_AspectRatio = 1.77f;
    float scrHeight = 0;         // pixels, computed
    float scrWidth = 0;          // pixels, computed
    float fact_AspectRatio = 0;  // width / height, computed

    void Awake() override;
};

}  // namespace Amberlane::Function
