/*
 * Awake fits the object's own camera and Start the main one; both go through Fit, which also
 * records the screen size and aspect it used. Update compares the screen with that record and fits
 * again when it differs.
 */
#include "game/function/CamerAdjust.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<CamerAdjust>("CamerAdjust")
                      .Field("orthographicSize", &CamerAdjust::orthographicSize)
                      .Field("initial_AspectRatio", &CamerAdjust::initial_AspectRatio)
                      .Field("fitSceneCamera", &CamerAdjust::fitSceneCamera);

}  // namespace

float CamerAdjust::Growth(float designAspect, float aspect) {
    // A zero aspect would divide by zero, and a wider screen needs no growth. A design of 1.77 on
    // a 1.5 screen gives 1.77 / 1.5 = 1.18, so size 5.38 becomes about 6.35.
    if (aspect <= 0 || designAspect < aspect) return 1.f;
    return designAspect / aspect;
}

engine::Camera* CamerAdjust::Target() const {
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return fitSceneCamera ? engine::Camera::main() : nullptr;
}

void CamerAdjust::Fit(engine::Camera& camera, float designSize) {
    scrHeight = float(engine::Screen::height);
    scrWidth = float(engine::Screen::width);
    camera.orthographicSize = designSize;
    if (scrHeight <= 0) return;  // no screen yet: keep the design size
    fact_AspectRatio = scrWidth / scrHeight;
    camera.orthographicSize = designSize * Growth(initial_AspectRatio, fact_AspectRatio);
}

void CamerAdjust::Awake() {
    auto* camera = GetComponent<engine::Camera>();
    if (camera) {
        Fit(*camera, orthographicSize);
        return;
    }
    if (!fitSceneCamera) engine::LogWarning("[CamerAdjust] No camera on \"" + gameObject().name() + "\"");
}

void CamerAdjust::Start() {
    // An own camera was already fitted in Awake.
    if (GetComponent<engine::Camera>() || !fitSceneCamera) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::LogWarning("[CamerAdjust] No main camera to fit for \"" + gameObject().name() + "\"");
        return;
    }
    Fit(*camera, camera->orthographicSize);
}

void CamerAdjust::Update() {
    // If Start found no main camera the record is still zero, so this keeps trying until Target
    // finds one.
    if (float(engine::Screen::width) == scrWidth && float(engine::Screen::height) == scrHeight) return;
    engine::Camera* camera = Target();
    if (!camera) return;
    // Undo the old fit and apply the new one, so a zoom the level has made since is kept.
    const float designSize = camera->orthographicSize / Growth(initial_AspectRatio, fact_AspectRatio);
    // Growing from 5.38 to 6.35 and then zooming to half, 3.17, gives 3.17 / 1.18 = 2.69 here,
    // half the design size, and that is what gets fitted to the new shape.
    Fit(*camera, designSize);
}

}  // namespace Amberlane::Function
