#pragma once
// Level 49, the camera rings. Two rings turned through their dials and a focus slider drive
// the picture in the lens: the small ring dissolves the subject, the big ring inverts its
// colours, the slider blurs the view behind it. With all three near their zero, the shutter
// passes the level; otherwise it only clicks.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "game/level/LevelInfomation.h"

namespace Amberlane::Level {

class Level49Silder;

class Level49Controller : public LevelInfomation {
public:
    static constexpr int K_IS_ACTION = engine::Animator::StringToHash("IsAction");

    engine::Handle<Level49Silder> slider;
    engine::Material dissolve_InverColor_Material;  // "_Threshold", "_Inver"
    engine::Material forstedGlass_Material;         // "_Size"
    engine::Handle<engine::GameObject> littleCircle, bigCircle;
    float littleCircle_Multiple = 1;
    float bigCircle_Multiple = 1;
    float slider_Multiple = 1;
    float minDissolvePassValue = 0.15f;
    float minInverColorPassValue = 0.15f;
    float minForstedGlassPassValue = 0.15f;
    bool OpenLog = false;
    engine::Handle<engine::Animator> cameraAnim;
    bool isAlright = false;
    bool isPass = false;

    void Start() override;
    void Update() override;

    // Scene handler: the slider moved.
    void OnSliderValue();
    // The shutter went down.
    void TakePicture();

    // |z of a rotation quaternion| for a turn of `degrees` about z: 0 at the zero angle, 1 half a turn away.
    static float QuaternionZ(float degrees);
};

}  // namespace Amberlane::Level
