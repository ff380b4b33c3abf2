/*
 * Leaves the current scene in three steps: logs the stay, asks for the next scene and starts the
 * black screen's closing animation.
 */
#include "game/function/LoadScene.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/controller/AnalyticsController.h"
#include "game/controller/SceneController.h"

namespace Amberlane::Function {
namespace {
const auto kReg = engine::Register<LoadScene>("LoadScene")
                      .Field("loadSceneName", &LoadScene::loadSceneName)
                      .Handler("OnLoadScene", &LoadScene::OnLoadScene);
}  // namespace

void LoadScene::OnLoadScene() {
    auto& world = engine::World::Instance();
    // Comes before the load request, while the active scene and its clock are still those being
    // left.
    Controller::AnalyticsController::Get().LogSceneStay(world.activeSceneName(), engine::Time::timeSinceLevelLoad());
    Controller::SceneController::Get().LoadScene(loadSceneName);
    // A scene without the object, or an object without an Animator, skips the animation.
    if (engine::GameObject* blackScreen = world.Find("BlackScreen"))
        if (auto* animator = blackScreen->GetComponent<engine::Animator>()) animator->SetTrigger("Close");
}

}  // namespace Amberlane::Function
