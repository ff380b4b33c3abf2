#pragma once
// One of level 9's photos. Held under the water line, stirring it (any pointer movement)
// turns it and brings its picture out; let go, it swings back to where it hung.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Amberlane::Level {

class Level9Controller;

class Level9Photo : public engine::Component {
public:
    engine::Handle<Level9Controller> lv9Ctrl;
    engine::Handle<engine::SpriteRenderer> spriteRen;  // the picture
    float backTime = 0.4f;      // seconds back to its place
    float waterLine = -2.6f;    // world y
    float rotateMutiple = 7;    // degrees per unit of sideways stirring
    float maxAlpha = 0.7f;      // fully developed from here
    engine::Vec3 turnPosition;  // where it hung
    float alpha = 0;
    bool isMax = false;
    bool audioEvent = false;  // the water sound plays

    // Scene handler: the photo's release.
    void OnClickUp();

    void Start() override;
    void Update() override;
};

}  // namespace Amberlane::Level
