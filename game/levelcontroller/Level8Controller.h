#pragma once
// Level 8, the camera: the small dial clears the frosted glass (it is clear near the dial's
// zero), the large dial brings up the family picture (brightest half a turn round), and the
// shutter takes the picture once both are right.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level8Controller : public LevelInfomation {
public:
    engine::Material forstedGlass_Material;  // its "_Size" is the frost
    engine::Handle<engine::SpriteRenderer> fimilyPicture_Renderer;
    engine::Handle<engine::GameObject> littleCircle;
    engine::Handle<engine::GameObject> bigCircle;
    float littleCircle_Multiple = 60;
    float minForstedGlassPassValue = 0.15f;
    float minColorPassValue = 0.9f;
    bool OpenLog = false;  // logs both values every frame
    engine::Handle<engine::Animator> cameraAnim;
    engine::Handle<engine::GameObject> dontTouchWall;
    bool isAlright = false;

    // The shutter was pressed.
    void OnControllerClick();

    void Update() override;

private:
    bool isPass_ = false;
};

}  // namespace Amberlane::Level
