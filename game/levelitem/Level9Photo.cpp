/*
 * While the photo is at or below the water line, Update turns pointer movement into rotation and
 * into alpha, the picture's opacity; the first time alpha reaches maxAlpha the level controller is
 * told. Above the line nothing develops, and alpha keeps what it has gained. The release tweens
 * the photo back to the position recorded in Start.
 */
#include "game/levelitem/Level9Photo.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/function/WaterSound.h"
#include "game/levelcontroller/Level9Controller.h"

namespace Amberlane::Level {
namespace {

const auto kReg = engine::Register<Level9Photo>("Level9Photo")
                      .Field("lv9Ctrl", &Level9Photo::lv9Ctrl)
                      .Field("spriteRen", &Level9Photo::spriteRen)
                      .Field("backTime", &Level9Photo::backTime)
                      .Field("waterLine", &Level9Photo::waterLine)
                      .Field("rotateMutiple", &Level9Photo::rotateMutiple)
                      .Field("maxAlpha", &Level9Photo::maxAlpha)
                      .Field("turnPosition", &Level9Photo::turnPosition)
                      .Field("alpha", &Level9Photo::alpha)
                      .Field("isMax", &Level9Photo::isMax)
                      .Field("audioEvent", &Level9Photo::audioEvent)
                      .Handler("OnClickUp", &Level9Photo::OnClickUp);

constexpr float kStirScale = 255;  // axis units of stirring per unit of alpha

}  // namespace

void Level9Photo::Start() { turnPosition = transform().position(); }

void Level9Photo::Update() {
    const bool underWater = transform().position().y <= waterLine;
    Function::FollowWaterSound(underWater, audioEvent);
    if (underWater) {
        const float mx = engine::Input::GetAxisMouseX();
        const float my = engine::Input::GetAxisMouseY();
        transform().SetRotation(transform().rotation() + mx * rotateMutiple);
        // Both axes count whatever their sign: 3 across and -2.1 down add 5.1 / 255 = 0.02, so
        // some 35 such frames reach the default maxAlpha of 0.7.
        alpha += (std::fabs(mx) + std::fabs(my)) / kStirScale;
        if (engine::SpriteRenderer* picture = spriteRen.Get()) picture->color = engine::Color(1, 1, 1, alpha);
        if (alpha >= maxAlpha && !isMax) {
            // Keeps SetState to one call, since alpha stays at or above maxAlpha on later frames.
            isMax = true;
            if (Level9Controller* ctrl = lv9Ctrl.Get()) ctrl->SetState();
        }
    }
}

void Level9Photo::OnClickUp() {
    engine::Tween::Move(transform(), turnPosition, backTime);
    engine::Tween::Rotate(transform(), 0, backTime);
}

}  // namespace Amberlane::Level
