#pragma once
// The boot scene's controller: loads the persistent scenes one by one beside the boot scene,
// waits a second, waits for the boot scene's own content to say it is done, then opens the
// menu (or the scene given with --scene). The menu's music decodes during the wait.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/utility/SceneObject.h"

namespace Amberlane::Controller {

class InitializationController : public engine::Component {
public:
    static constexpr float kSettleWait = 1.0f;  // seconds after the last persistent scene
    static constexpr const char* kMenuScene = "Menu";

    std::vector<Utility::SceneObject> initialScenes;  // in loading order

    float LoadProgress() const { return m_loadProgress; }
    bool IsSceneInfoCompleted() const { return isSceneInfoCompleted; }
    // The boot scene's content calls this when it may be left.
    void OnLoadScene();

    void Start() override;

private:
    engine::Sequence Boot();

    float m_loadProgress = 0;
    bool isSceneInfoCompleted = false;
};

}  // namespace Amberlane::Controller
