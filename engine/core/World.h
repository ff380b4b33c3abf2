#pragma once
// The world: every loaded scene, the frame loop and the deferred work at the end of a frame.
// World.cpp holds the frame loop, the objects' lifecycle and lookup; WorldScenes.cpp the
// build list and scene loading; SequenceScheduler the timed sequences.
//
// Frame order (World::Step):
//   input -> per-collider pointer events (systems' OnPointer) -> fixed steps (systems'
//   OnFixedStep, then FixedUpdate) -> Start of new components -> Update -> sequences and
//   timers -> systems' OnAnimate (animators, skeletons, tweens, particles) -> LateUpdate ->
//   systems' OnRender -> end-of-frame sequences -> deferred destroys -> scene loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    Event<> completed;

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class World {
public:
    static World& Instance();

    // Steps one frame of `dt` real seconds.
    void Step(float dt);
    // Draws the current state again without stepping (screenshots in the middle of a script).
    void RenderOnly();
    // Whether Step draws (the systems' OnRender). Headless runs turn it off: nobody sees their
    // frames, and RenderOnly draws the one a screenshot asks for.
    bool drawEachStep = true;

    // Objects.
    // A live object at the root of the active scene (or under parent).
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // An object that is not live yet (scene loaders): it runs nothing until its scene is
    // loaded or its prefab instantiated.
    GameObject* NewObject(const std::string& name, Scene& scene);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    // First active object named `name`, or the object at path "Root/Child"; across loaded scenes.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    template <class T> T* FindObjectOfType() const {
        for (auto* s : scenes())
            for (auto& o : s->objects())
                if (o->activeInHierarchy() && !o->isDestroyPending())
                    if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* s : scenes())
            for (auto& o : s->objects())
                if (o->activeInHierarchy() && !o->isDestroyPending())
                    for (auto* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    // Clones a live object and its subtree; references inside the clone point into the clone.
    GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
    // Creates an object from a template in assets/prefabs (name without ".json").
    GameObject* InstantiatePrefab(std::string_view prefab, Transform* parent = nullptr);

    // Scenes.
    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList() const { return buildList_; }
    bool LoadBuildList();  // from assets/scenes/build.json
    int BuildIndexOf(std::string_view name) const;
    bool SceneExists(std::string_view name) const;
    // Loads at the end of this frame. Single mode replaces every scene but surviving objects.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the next frames; progress rises to 1 and `completed` fires when it is in.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads right now (tests and tools; never from inside a component's callbacks).
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadSceneFromText(std::string_view name, std::string_view json, LoadSceneMode mode);
    const std::string& activeSceneName() const { return activeScene_; }
    Scene* activeScene() const;
    std::vector<Scene*> scenes() const;
    Scene* keepAliveScene() const { return keepAlive_.get(); }
    Event<const std::string&> sceneLoaded;  // the name of each scene as it finishes loading

    // Sequences (used by Component::StartSequence).
    void StartSequence(Component& owner, Sequence sequence) { sequences_.Start(owner, std::move(sequence)); }
    void StopSequences(Component& owner) { sequences_.Stop(owner); }
    int RunningSequenceCount() const { return sequences_.count(); }

    // Clears everything: scenes, kept objects, sequences, timers (tests).
    void Reset();
    bool quitRequested = false;

private:
    // Game objects and components tell the world of their lifecycle through these.
    friend class GameObject;
    friend class Component;

    World();
    void MakeLive(GameObject& root);
    void OnComponentAttached(Component& c);
    void RunAwakeAndEnable(Component& c);
    void RunDisable(Component& c);
    void ActivateObject(GameObject& o);  // live object became active in hierarchy
    void DeactivateObject(GameObject& o);
    void MoveToKeepAlive(GameObject& root);

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };
    void RunDestroyCallbacks(GameObject& object);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    Scene& ActiveSceneOrNew();
    void FlushDestroys();
    void FlushLoads();
    bool DoLoad(const std::string& name, const std::string* text, LoadSceneMode mode);
    void UnloadScene(Scene& scene);
    void DestroyNow(GameObject& object);
    void CallStarts();
    template <class F> void ForEachUpdatable(unsigned char bit, F&& f);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepAlive_;
    std::string activeScene_;
    std::vector<std::string> buildList_;
    std::vector<Handle<Component>> updatables_;
    std::vector<Handle<Component>> pendingStart_;
    SequenceScheduler sequences_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<PendingLoad> loads_;
    double fixedAccumulator_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
