/*
 * Funnels every form of scene request into one delayed load. The LoadScene overloads supply the
 * wait or mode their caller left out and pass on to Request, which cancels the sequence in
 * progress and starts LoadAfter. That coroutine waits, checks the name, loads, and looks a frame
 * later at what became active. Completion takes a separate path: Start subscribes to the world's
 * sceneLoaded event, and that event runs sceneLoadDone.
 */
#include "game/controller/SceneController.h"

#include "engine/base/Log.h"
#include "engine/core/Registry.h"
#include "game/controller/StandIn.h"

namespace Amberlane::Controller {
namespace {

// The casts choose between the LoadScene overloads, since a bare member address would be
// ambiguous. The index form needs a handler name of its own.
const auto kReg = engine::Register<SceneController>("SceneController")
                      .Handler("LoadScene", static_cast<void (SceneController::*)(const std::string&)>(
                                                &SceneController::LoadScene))
                      .Handler("LoadSceneByIndex",
                               static_cast<void (SceneController::*)(int)>(&SceneController::LoadScene))
                      .Handler("ForceBackToGallery", &SceneController::ForceBackToGallery);

}  // namespace

SceneController& SceneController::Get() {
    return StandIn<SceneController>::Or(instance_, "SceneController", "scene requests are dropped");
}

void SceneController::Awake() { instance_ = this; }

void SceneController::Start() {
    engine::World::Instance().sceneLoaded.AddListener(*this, [this](const std::string&) { OnSceneLoaded(); });
}

void SceneController::OnDestroy() {
    // Another controller may have replaced instance_ in its own Awake, so only the current holder
    // clears it.
    if (instance_ == this) instance_ = nullptr;
}

void SceneController::OnSceneLoaded() {
    if (sceneLoadDone) sceneLoadDone();
}

void SceneController::LoadScene(const std::string& sceneName) {
    Request(sceneName, kDefaultWait, engine::LoadSceneMode::Single);
}

void SceneController::LoadScene(const std::string& sceneName, float time) {
    Request(sceneName, time, engine::LoadSceneMode::Single);
}

// With three scenes, index 2 picks the last one, while 3 or -1 becomes "#3" or "#-1", which
// LoadAfter then looks up like a real name.
void SceneController::LoadScene(int sceneIndex) {
    const auto& list = engine::World::Instance().buildList();
    // An index beyond the build list is reported by name below, like a missing scene.
    std::string name = sceneIndex >= 0 && size_t(sceneIndex) < list.size()
                           ? list[size_t(sceneIndex)]
                           : std::string(1, '#').append(std::to_string(sceneIndex));
    Request(std::move(name), kDefaultWait, engine::LoadSceneMode::Single);
}

void SceneController::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode) {
    Request(sceneName, kDefaultWait, mode);
}

std::string SceneController::GetActiveSceneName() const { return engine::World::Instance().activeSceneName(); }

void SceneController::ForceBackToGallery(int id) {
    if (StandIn<SceneController>::Is(this)) return;
    isBackToGallery = true;
    backToId = id;
}

void SceneController::Request(std::string sceneName, float time, engine::LoadSceneMode mode) {
    if (StandIn<SceneController>::Is(this)) return;
    StopAllSequences();  // the last request wins
    // A cancelled LoadAfter never reaches its own reset, so the flag stays true across a
    // replacement until the newest sequence ends.
    loading_ = true;
    StartSequence(LoadAfter(std::move(sceneName), time, mode));
}

// The name is taken by value because the coroutine goes on after the caller's string may be gone.
engine::Sequence SceneController::LoadAfter(std::string sceneName, float time, engine::LoadSceneMode mode) {
    co_await engine::Wait(time);
    auto& world = engine::World::Instance();
    if (!world.SceneExists(sceneName)) {
        // With the fallback itself absent there is nothing left to open, so the current scene
        // stays.
        if (sceneName == kFallbackScene) {
            engine::LogError("[SceneController] No scene named \"" + sceneName + "\"");
            loading_ = false;
            co_return;
        }
        engine::LogError("[SceneController] No scene named \"" + sceneName + "\"; opening " + kFallbackScene +
                         " instead");
        sceneName = kFallbackScene;
        // The fallback opens as Single whatever mode was asked for.
        mode = engine::LoadSceneMode::Single;
    }
    engine::LogInfo("[SceneController] Load scene: " + sceneName);
    world.LoadScene(sceneName, mode);
    if (mode == engine::LoadSceneMode::Single) {
        // The load lands at the end of this frame; a file the engine rejected leaves the old
        // scene in place, which after a closing overlay is a black screen.
        co_await engine::NextFrame();
        // The fallback is exempt, because opening it again would only repeat the load that was
        // just rejected.
        if (world.activeSceneName() != sceneName && sceneName != kFallbackScene) {
            engine::LogError("[SceneController] Scene \"" + sceneName + "\" could not be opened; opening " +
                             kFallbackScene + " instead");
            world.LoadScene(kFallbackScene);
        }
    }
    loading_ = false;
}

}  // namespace Amberlane::Controller
