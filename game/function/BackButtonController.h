#pragma once
// The back button of a secondary scene (the gallery walk): its tap or the back key runs the
// scene's load trigger once, unless a panel is open. Later presses do nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace Amberlane::Function {

class LoadScene;

class BackButtonController : public engine::Component {
public:
    engine::Handle<engine::Collider2D> backCollider;  // the world button's collider; none for a UI button
    engine::Handle<LoadScene> loadScene;
    engine::Event<> onBack;  // just before the load, on the button and the key alike
    bool isTrigger = false;

    void OnLoadSceneClick();
    // No panel is open.
    bool CanBack() const;

    void Update() override;
};

}  // namespace Amberlane::Function
