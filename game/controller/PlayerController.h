#pragma once
// Tap dispatch: at the end of every frame, once every per-frame step has run (so a touch
// that ends this frame is already sorted into tap or swipe), each edge of the pointer casts
// its own ray into the clickable layer and calls the Clicked it meets.
//
// The rays go through engine::Pick, so an interface element drawn over the world takes the
// touch: a tap on a button never reaches the object behind it, and the lift of a touch that
// went down on the interface is no one's in the world, wherever it comes up.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace Amberlane::Function {
class Clicked;
}

namespace Amberlane::Controller {

class PlayerController : public engine::Component {
public:
    engine::Handle<engine::Camera> _camera;

    // The camera taps are cast from: the one set, else the main camera (then kept).
    engine::Camera* Camera();
    void SetCamera(engine::Camera* camera) { _camera = camera; }

    // The four checks, in order: down after a tap, down, up of a tap, up.
    void ProcessTouch();

    void OnEnable() override;

private:
    engine::Sequence AtEveryFrameEnd();
    Function::Clicked* HitTest();

    bool pressOnInterface_ = false;  // the current (or last) touch went down on the interface
};

}  // namespace Amberlane::Controller
