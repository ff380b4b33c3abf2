/*
 * Turns sideways pointer movement below the water line into rotation and opacity, developing two
 * pictures in turn. Update tests the height each frame, keeps the water sound in step through
 * audioEvent and hands over to Swirl, whose progress sits in alpha, status and isPass. OnClickUp
 * sends the photo back and, once isPass is set, reports the pass to the controller.
 */
#include "game/levelitem/Level50Photo.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/function/WaterSound.h"
#include "game/levelcontroller/Level50Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level50Photo>("Level50Photo")
                      .Field("lv50Ctrl", &Level50Photo::lv50Ctrl)
                      .Field("photo1Ren", &Level50Photo::photo1Ren)
                      .Field("photo2Ren", &Level50Photo::photo2Ren)
                      .Field("backTime", &Level50Photo::backTime)
                      .Field("waterLine", &Level50Photo::waterLine)
                      .Field("rotateMutiple", &Level50Photo::rotateMutiple)
                      .Field("maxAlpha", &Level50Photo::maxAlpha)
                      .Field("photoRen", &Level50Photo::photoRen)
                      .Field("turnPosition", &Level50Photo::turnPosition)
                      .Field("status", &Level50Photo::status)
                      .Field("alpha", &Level50Photo::alpha)
                      .Field("isPass", &Level50Photo::isPass)
                      .Field("audioEvent", &Level50Photo::audioEvent)
                      .Handler("OnClickUp", &Level50Photo::OnClickUp);

constexpr float kSwirlScale = 255;  // axis units of swirling per unit of alpha

}  // namespace

void Level50Photo::Start() {
    if (!photoRen) photoRen = photo1Ren;
    turnPosition = transform().position();
}

void Level50Photo::Update() {
    const bool underWater = transform().position().y <= waterLine;
    Function::FollowWaterSound(underWater, audioEvent);
    if (underWater) Swirl();
}

void Level50Photo::Swirl() {
    const float mx = engine::Input::GetAxisMouseX();
    transform().SetRotation(transform().rotation() + mx * rotateMutiple);
    // The absolute value makes both directions count. From alpha 0, the first picture takes 255
    // axis units in total; the second, with maxAlpha at 0.7, takes 178.5.
    alpha += std::fabs(mx) / kSwirlScale;
    engine::SpriteRenderer* picture = photoRen.Get();
    if (!picture) return;
    picture->color.a = alpha;
    if (isPass) return;
    const bool first = status == 0;
    if (picture->color.a < (first ? 1.f : maxAlpha)) return;
    photoRen = photo2Ren;
    ++status;
    // The second picture starts again from transparent. Without this it would take over the first
    // one's full alpha and be done on the next swirl.
    if (first) alpha = 0;
    else isPass = true;
}

void Level50Photo::OnClickUp() {
    engine::Tween::Move(transform(), turnPosition, backTime);
    engine::Tween::Rotate(transform(), 0, backTime);
    // isPass is set in mid-swirl, but the level is passed only here, on a release.
    if (!isPass) return;
    if (Level50Controller* ctrl = lv50Ctrl.Get()) ctrl->LevelPass();
}

}  // namespace Amberlane::Level
