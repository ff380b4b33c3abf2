/*
 * Turns two ring angles and a slider position into material values and a pass condition. Update
 * recomputes the ring values and isAlright on each frame, while the blur changes when
 * OnSliderValue runs. TakePicture reads the isAlright that the last Update left, so the shutter
 * itself measures nothing.
 */
#include "game/levelcontroller/Level49Controller.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/core/Registry.h"
#include "game/levelitem/Level49Items.h"
#include "game/utility/EulerAngle.h"

namespace Amberlane::Level {
namespace {

engine::Register<Level49Controller> Registration() {
    engine::Register<Level49Controller> r("Level49Controller");
    LevelInfomationFields(r)
        .Field("slider", &Level49Controller::slider)
        .Field("dissolve_InverColor_Material", &Level49Controller::dissolve_InverColor_Material)
        .Field("forstedGlass_Material", &Level49Controller::forstedGlass_Material)
        .Field("littleCircle", &Level49Controller::littleCircle)
        .Field("bigCircle", &Level49Controller::bigCircle)
        .Field("littleCircle_Multiple", &Level49Controller::littleCircle_Multiple)
        .Field("bigCircle_Multiple", &Level49Controller::bigCircle_Multiple)
        .Field("slider_Multiple", &Level49Controller::slider_Multiple)
        .Field("minDissolvePassValue", &Level49Controller::minDissolvePassValue)
        .Field("minInverColorPassValue", &Level49Controller::minInverColorPassValue)
        .Field("minForstedGlassPassValue", &Level49Controller::minForstedGlassPassValue)
        .Field("OpenLog", &Level49Controller::OpenLog)
        .Field("cameraAnim", &Level49Controller::cameraAnim)
        .Field("isAlright", &Level49Controller::isAlright)
        .Field("isPass", &Level49Controller::isPass)
        .Handler("OnSliderValue", &Level49Controller::OnSliderValue);
    return r;
}
const auto kReg = Registration();

constexpr const char* kThreshold = "_Threshold";
constexpr const char* kInver = "_Inver";
constexpr const char* kSize = "_Size";

// A missing ring counts as half a turn away, the far end of the dial, and not as lined up. With a
// multiple of 1 that gives 1, well over the default limit of 0.15.
float RingValue(const engine::Handle<engine::GameObject>& ring, float multiple) {
    const engine::GameObject* r = ring.Get();
    return r ? multiple * Level49Controller::QuaternionZ(r->transform().rotation()) : multiple;
}

}  // namespace

float Level49Controller::QuaternionZ(float degrees) { return Utility::DialTurn(degrees); }

void Level49Controller::Start() {
    LevelInfomation::Start();
    // Both effects start at full strength until the first Update writes the real ring values. The
    // blur has no such refresh, so it is set here once through OnSliderValue.
    dissolve_InverColor_Material.SetFloat(kThreshold, 1);
    dissolve_InverColor_Material.SetFloat(kInver, 1);
    OnSliderValue();
}

void Level49Controller::OnSliderValue() {
    const Level49Silder* s = slider.Get();
    if (!s) return;
    // slider_Multiple scales the blur on screen but not the pass test, which compares the plain
    // moveValue with its limit.
    forstedGlass_Material.SetFloat(kSize, std::fabs(s->moveValue() * slider_Multiple));
}

void Level49Controller::Update() {
    const float threshold = RingValue(littleCircle, littleCircle_Multiple);
    const float inver = RingValue(bigCircle, bigCircle_Multiple);
    dissolve_InverColor_Material.SetFloat(kThreshold, threshold);
    dissolve_InverColor_Material.SetFloat(kInver, inver);
    const Level49Silder* s = slider.Get();
    // With no slider the focus is 1, which fails the default limit.
    const float focus = s ? s->moveValue() : 1;
    // The three comparisons are strict. With a multiple of 1 and a limit of 0.15, a ring 15
    // degrees off gives sin 7.5°, about 0.13, and is accepted; at 20 degrees it gives about 0.17
    // and is not.
    isAlright = threshold < minDissolvePassValue && inver < minInverColorPassValue && focus < minForstedGlassPassValue;
    if (OpenLog) {
        engine::LogInfo("littleCircle_mul :" + std::to_string(threshold));
        engine::LogInfo("bigCircle_mul :" + std::to_string(inver));
        engine::LogInfo(std::to_string(focus));
    }
}

void Level49Controller::TakePicture() {
    if (engine::Animator* anim = cameraAnim.Get()) anim->SetTrigger(K_IS_ACTION);
    // isPass lets the pass be reported once; later shots still play the animation and the sound.
    if (isAlright && !isPass) {
        isPass = true;
        engine::LogInfo("Pass");
        OnLevelPass();
    }
    engine::Audio::Play("U1_Shutter");
}

}  // namespace Amberlane::Level
