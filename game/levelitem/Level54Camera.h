#pragma once
// Level 54's closing zoom: the camera sinks onto the boy and closes in.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Amberlane::Level {

class Level54Camera : public engine::Component {
public:
    static constexpr float kZoomY = -1.35f;  // world y the camera comes to
    static constexpr float kZoomSize = 4;    // orthographic size at the end

    engine::Handle<engine::Camera> cam;
    float duraction = 1;  // seconds
    float delay = 0;      // seconds

    void Zoom();
};

}  // namespace Amberlane::Level
