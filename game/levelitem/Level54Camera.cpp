/*
 * Starts two tweens at once, one on the camera's height and one on its orthographic size; sharing
 * one duration, delay and easing keeps the sinking and the closing in together from start to end.
 */
#include "game/levelitem/Level54Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level54Camera>("Level54Camera")
                      .Field("cam", &Level54Camera::cam)
                      .Field("duraction", &Level54Camera::duraction)
                      .Field("delay", &Level54Camera::delay)
                      .Handler("Zoom", &Level54Camera::Zoom);

}  // namespace

// Does nothing when cam is empty.
void Level54Camera::Zoom() {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    engine::Tween::MoveY(camera->transform(), kZoomY, duraction).SetDelay(delay).SetEase(engine::Ease::InOutSine);
    engine::Tween::CameraSize(*camera, kZoomSize, duraction).SetDelay(delay).SetEase(engine::Ease::InOutSine);
}

}  // namespace Amberlane::Level
