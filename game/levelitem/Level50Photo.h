#pragma once
// Level 50's photo. Under the water line, each sideways swirl turns it and brings the present
// picture out a little; the first picture is done at full alpha, the second at maxAlpha.
// Let go, it swings back upright to where it was taken from.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level50Controller;

class Level50Photo : public engine::Component {
public:
    engine::Handle<Level50Controller> lv50Ctrl;
    engine::Handle<engine::SpriteRenderer> photo1Ren, photo2Ren;
    float backTime = 0.4f;    // seconds back to turnPosition
    float waterLine = -2.6f;  // world y
    float rotateMutiple = 7;  // degrees per unit of sideways pointer movement
    float maxAlpha = 0.7f;    // the second picture is done here
    engine::Handle<engine::SpriteRenderer> photoRen;  // the picture coming through now
    engine::Vec3 turnPosition;
    int32_t status = 0;  // pictures done
    float alpha = 0;
    bool isPass = false;
    bool audioEvent = false;  // the water sound plays

    // Scene handler: the photo's release.
    void OnClickUp();

    void Start() override;
    void Update() override;

private:
    void Swirl();
};

}  // namespace Amberlane::Level
