#pragma once
// Fits an orthographic camera to the screen: a screen wider than the design aspect keeps the
// size; a narrower one grows it so the design's visible width stays on screen.
//
// On an object with a camera it fits that camera when created, to `orthographicSize`. With
// `fitSceneCamera` and no camera of its own (the level prefab) it fits the scene's main
// camera on the first frame instead, keeping the size that scene gave it. Either way it fits
// again when the window changes shape.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Amberlane::Function {

class CamerAdjust : public engine::Component {
public:
    float orthographicSize = 5.38f;
    float initial_AspectRatio = 1.77f;
    bool fitSceneCamera = false;
    float scrHeight = 0;         // pixels, computed
    float scrWidth = 0;          // pixels, computed
    float fact_AspectRatio = 0;  // width / height, computed

    void Awake() override;
    void Start() override;
    void Update() override;

    // How much a camera of the design aspect grows on a screen of `aspect` (width / height).
    static float Growth(float designAspect, float aspect);

private:
    void Fit(engine::Camera& camera, float designSize);
    engine::Camera* Target() const;
};

}  // namespace Amberlane::Function
