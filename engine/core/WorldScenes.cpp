/*
 * Turns scene names into loaded scenes. Requests from LoadScene and LoadSceneAsync wait in loads_
 * until FlushLoads takes them, while LoadSceneNow and LoadSceneFromText skip the queue; both ways
 * end in DoLoad. DoLoad builds the new scene aside before it touches the loaded ones, so a
 * rejected scene leaves the world as it was. In Single mode the old scenes are then unloaded
 * through UnloadScene, and the new objects go live after that.
 */
#include "engine/core/World.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

// The world's build list and scene loading: now, at the end of a frame or over frames.

namespace engine {

void World::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

bool World::LoadBuildList() {
    std::vector<LoadProblem> problems;
    nlohmann::json doc;
    if (!SceneLoader::ParseFile("scenes/build.json", AssetPath("scenes/build.json"), doc, problems)) {
        for (auto& p : problems) LogError("[World] " + p.Line());
        return false;
    }
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
        LogError("[World] scenes/build.json: key \"scenes\": expected a list of scene names");
        return false;
    }
    // Cleared only once the document has passed its checks, so a failed load keeps the former
    // list. Entries that aren't strings are skipped and later ones move up: ["A", 3, "B"] puts B
    // at index 1.
    buildList_.clear();
    for (auto& n : doc["scenes"])
        if (n.is_string()) buildList_.push_back(n.get<std::string>());
    return true;
}

int World::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

bool World::SceneExists(std::string_view name) const {
    // A name with a slash or ".." is refused before the disk is asked, so scenes in subfolders
    // can't be loaded by name.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           AssetExists("scenes/" + std::string(name) + ".json");
}

void World::LoadScene(std::string_view name, LoadSceneMode mode) { loads_.push_back({std::string(name), mode, nullptr, 0}); }

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        LogError("[World] No scene at build index " + std::to_string(buildIndex));
        return;
    }
    // The index becomes a name now, so changing the build list before the flush doesn't change
    // which scene loads.
    LoadScene(buildList_[size_t(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // The queue and the caller share op. The name isn't checked here; a missing scene shows up
    // later as failed().
    loads_.push_back({std::string(name), mode, op, 2});
    return op;
}

bool World::LoadSceneNow(std::string_view name, LoadSceneMode mode) { return DoLoad(std::string(name), nullptr, mode); }

bool World::LoadSceneFromText(std::string_view name, std::string_view json, LoadSceneMode mode) {
    std::string text(json);
    return DoLoad(std::string(name), &text, mode);
}

void World::FlushLoads() {
    if (loads_.empty()) return;
    std::vector<PendingLoad> now;
    // Loads requested by callbacks during this loop land in the emptied loads_ and wait for the
    // next flush, so `now` never grows while it is walked.
    now.swap(loads_);
    for (auto& load : now) {
        if (load.op && load.framesLeft > 0) {
            --load.framesLeft;
            // Starting from framesLeft 2, the first flush gives 0.9 * 1 / 2 = 0.45 and the second
            // 0.9; the third does the whole load in one go and sets 1.
            load.op->progress_ = 0.9f * float(2 - load.framesLeft) / 2.f;
            loads_.push_back(std::move(load));
            continue;
        }
        const bool ok = DoLoad(load.name, nullptr, load.mode);
        if (load.op) {
            load.op->progress_ = 1;
            // A failed load also counts as done and fires `completed`, so listeners must look at
            // failed(). The flags are set first so that they can.
            load.op->done_ = true;
            load.op->failed_ = !ok;
            load.op->completed.Invoke();
        }
    }
}

bool World::DoLoad(const std::string& name, const std::string* text, LoadSceneMode mode) {
    const std::string label = "scenes/" + name + ".json";
    std::vector<LoadProblem> problems;
    nlohmann::json doc;
    bool parsed = false;
    if (text) {
        parsed = SceneLoader::Parse(label, *text, doc, problems);
    } else if (!SceneExists(name)) {
        LogError("[World] No scene named \"" + name + "\"");
        return false;
    } else {
        parsed = SceneLoader::ParseFile(label, SceneLoader::ScenePath(name), doc, problems);
    }
    auto staged = std::make_unique<Scene>(name, BuildIndexOf(name));
    std::vector<GameObject*> roots;
    if (!parsed || !SceneLoader::Build(label, doc, *staged, nullptr, roots, problems)) {
        LogError("[World] Scene rejected: " + (problems.empty() ? label : problems.front().Line()));
        for (size_t i = 1; i < problems.size(); ++i) LogDebug("[World] also: " + problems[i].Line());
        return false;
    }
    // Nothing before this point changes the loaded scenes; from here on the load can't be
    // rejected.
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(scenes_);
        for (auto& s : old) UnloadScene(*s);
        // Runs while `old` still owns the unloaded objects, since the destroy queue holds raw
        // pointers; `old` frees them at the closing brace.
        FlushDestroys();
    }
    Scene* scene = staged.get();
    scene->loaded_ = true;
    scenes_.push_back(std::move(staged));
    // An additive load takes over as active scene only when there is none. This comes before
    // MakeLive, so code run by the new objects sees the right active scene.
    if (mode == LoadSceneMode::Single || activeScene_.empty() || !activeScene()) {
        activeScene_ = name;
        Time::levelLoadTime = Time::time;
    }
    for (GameObject* r : roots)
        if (r->IsAlive()) MakeLive(*r);
    sceneLoaded.Invoke(name);
    return true;
}

void World::UnloadScene(Scene& scene) {
    scene.loaded_ = false;
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    // Handles rather than pointers, because one root's destroy callbacks may destroy another root.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles)
        if (h) RunDestroyCallbacks(*h);
    for (auto* s : InstalledSystems()) s->OnSceneUnloaded(scene);
    // Marked dead last, after the destroy callbacks and the systems have had their turn with the
    // objects.
    for (auto& o : scene.objects_) o->MarkDead();
}

}  // namespace engine
