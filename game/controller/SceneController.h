#pragma once
// Every scene change goes through here: a short wait, then one load in place of all loaded
// scenes. A newer request cancels an older one that is still waiting. A request for a scene
// that doesn't exist (or whose file is rejected) opens "Menu" instead, so the player is never
// left in front of a closed black screen.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace Amberlane::Controller {

class SceneController : public engine::Component {
public:
    // The live controller, or null while none is loaded.
    static SceneController* instance() { return instance_; }
    // Never null: without a live controller, requests go to a stand-in that drops them.
    static SceneController& Get();

    static constexpr float kDefaultWait = 0.5f;  // seconds
    static constexpr const char* kFallbackScene = "Menu";

    // One-shot request to the gallery: face the painting at backToId when it opens next.
    bool isBackToGallery = false;
    int backToId = 0;
    // Runs after every scene load when set.
    std::function<void()> sceneLoadDone;

    void LoadScene(const std::string& sceneName);
    void LoadScene(const std::string& sceneName, float time);
    void LoadScene(int sceneIndex);
    void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode);
    std::string GetActiveSceneName() const;
    void ForceBackToGallery(int id);

    // True while a request waits for its time (or for its load to land).
    bool IsLoading() const { return loading_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Request(std::string sceneName, float time, engine::LoadSceneMode mode);
    engine::Sequence LoadAfter(std::string sceneName, float time, engine::LoadSceneMode mode);
    void OnSceneLoaded();

    static inline SceneController* instance_ = nullptr;
    bool loading_ = false;
};

}  // namespace Amberlane::Controller
