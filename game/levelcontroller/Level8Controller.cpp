/*
 * Turns the angles of two dials into frost and picture opacity, and passes the level when the
 * shutter is pressed with both in range. Update rewrites both values every frame and keeps the
 * verdict in isAlright. OnControllerClick reads that verdict, so a press is judged by the last
 * Update.
 */
#include "game/levelcontroller/Level8Controller.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "game/utility/EulerAngle.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level8Controller> Registration() {
    engine::Register<Level8Controller> r("Level8Controller");
    LevelInfomationFields(r)
        .Field("forstedGlass_Material", &Level8Controller::forstedGlass_Material)
        .Field("fimilyPicture_Renderer", &Level8Controller::fimilyPicture_Renderer)
        .Field("littleCircle", &Level8Controller::littleCircle)
        .Field("bigCircle", &Level8Controller::bigCircle)
        .Field("littleCircle_Multiple", &Level8Controller::littleCircle_Multiple)
        .Field("minForstedGlassPassValue", &Level8Controller::minForstedGlassPassValue)
        .Field("minColorPassValue", &Level8Controller::minColorPassValue)
        .Field("OpenLog", &Level8Controller::OpenLog)
        .Field("cameraAnim", &Level8Controller::cameraAnim)
        .Field("dontTouchWall", &Level8Controller::dontTouchWall)
        .Field("isAlright", &Level8Controller::isAlright);
    return r;
}
const auto kReg = Registration();

constexpr float kPassDelay = 1.5f;  // the flash and the print first

// A missing dial reads as 0: for the small dial that gives no frost, for the large one an
// invisible picture, which cannot pass at the default limit of 0.9.
float QuaternionZ(const engine::GameObject* o) { return o ? Utility::DialTurn(o->transform().rotation()) : 0.f; }

}  // namespace

void Level8Controller::Update() {
    const float a = littleCircle_Multiple * QuaternionZ(littleCircle.Get());
    forstedGlass_Material.SetFloat("_Size", a);
    const float b = QuaternionZ(bigCircle.Get());
    if (engine::SpriteRenderer* picture = fimilyPicture_Renderer.Get()) picture->color.a = b;
    if (OpenLog) {
        engine::LogInfo("littleCircle_mul :" + std::to_string(a));
        engine::LogInfo("alpha :" + std::to_string(b));
    }
    // Both comparisons are strict. With the default multiple of 60, a stays under 0.15 while the
    // small dial's turn is below 0.15 / 60 = 0.0025. Turning either dial away again withdraws the
    // verdict.
    isAlright = a < minForstedGlassPassValue && b > minColorPassValue;
}

void Level8Controller::OnControllerClick() {
    // Triggered before the check, so a press with the dials wrong still plays the camera.
    if (engine::Animator* anim = cameraAnim.Get()) anim->SetTrigger("IsAction");
    // A second press before the wall is up takes a picture, not a second pass.
    if (!isAlright || isPass_) return;
    isPass_ = true;
    if (engine::GameObject* wall = dontTouchWall.Get()) wall->SetActive(true);
    OnLevelPass(kPassDelay);
}

}  // namespace Amberlane::Level
