#include "game/controller/InitializationController.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/controller/SceneController.h"
#include "game/controller/StartSceneController.h"

namespace Amberlane::Controller {
namespace {
const auto kReg = engine::Register<InitializationController>("InitializationController")
                      .Field("initialScenes", &InitializationController::initialScenes)
                      .Handler("OnLoadScene", &InitializationController::OnLoadScene);
}  // namespace

void InitializationController::OnLoadScene() { isSceneInfoCompleted = true; }

void InitializationController::Start() { StartSequence(Boot()); }

engine::Sequence InitializationController::Boot() {
    auto& world = engine::World::Instance();
    const float count = float(initialScenes.size());
    for (const Utility::SceneObject& scene : initialScenes) {
        const float base = m_loadProgress;
        auto done = std::make_shared<bool>(false);
        auto op = world.LoadSceneAsync(scene.m_SceneName, engine::LoadSceneMode::Additive);
        op->completed.AddListener([done] { *done = true; });
        while (!*done) {
            m_loadProgress = base + op->progress() / count;
            co_await engine::NextFrame();
        }
        if (op->failed()) engine::LogError("[InitializationController] Persistent scene \"" + scene.m_SceneName +
                                           "\" could not be loaded");
        m_loadProgress = base + 1.f / count;
    }
    if (initialScenes.empty()) m_loadProgress = 1;

    // Asking for the boot scene itself means booting as usual; opening it again would start over.
    std::string next = engine::Application::startScene();
    const engine::Scene* own = gameObject().scene();
    if (!next.empty() && own && next == own->name()) {
        engine::LogInfo("[InitializationController] \"" + next + "\" is the boot scene itself; opening " +
                        kMenuScene);
        next.clear();
    }
    if (next.empty()) next = kMenuScene;
    // The menu's music decodes through the wait, before the menu's art is drawn, and starts
    // with the menu instead of a moment after it.
    if (next == kMenuScene) engine::Audio::Prepare(StartSceneController::kMenuMusic);

    co_await engine::Wait(kSettleWait);
    co_await engine::WaitUntil([this] { return isSceneInfoCompleted; });
    if (SceneController* scenes = SceneController::instance()) {
        scenes->LoadScene(next);
    } else {
        // Without the persistent scenes there is no scene controller; still leave the boot scene.
        engine::LogError("[InitializationController] No SceneController after boot; opening " + next + " directly");
        world.LoadScene(next);
    }
}

}  // namespace Amberlane::Controller
