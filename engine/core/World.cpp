#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/base/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace engine {

namespace {
const std::vector<EngineSystem*>& Systems() { return InstalledSystems(); }
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

World& World::Instance() {
    static World world;
    return world;
}

World::World() : keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) { keepAlive_->loaded_ = true; }

// ---- frame ----

void World::Step(float dt) {
    stepping_ = true;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::unscaledTime += dt;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    Input::BeginFrame(Screen::ReferenceScale());
    CallStarts();
    for (auto* s : Systems()) s->OnPointer();

    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        Time::inFixedStep = true;
        for (auto* s : Systems()) s->OnFixedStep(Time::fixedDeltaTime);
        ForEachUpdatable(4, [](Component& c) { c.FixedUpdate(); });
        Time::inFixedStep = false;
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // a long stall: don't spiral

    CallStarts();
    ForEachUpdatable(1, [](Component& c) { c.Update(); });
    StepSequences(WakePhase::Frame);
    Timers::Instance().Tick(Time::time);
    for (auto* s : Systems()) s->OnAnimate(Time::deltaTime);
    ForEachUpdatable(2, [](Component& c) { c.LateUpdate(); });
    for (auto* s : Systems()) s->OnRender();
    StepSequences(WakePhase::EndOfFrame);
    FlushDestroys();
    FlushLoads();
    std::erase_if(updatables_, [](const Handle<Component>& h) { return !h; });
    stepping_ = false;
}

void World::RenderOnly() {
    for (auto* s : Systems()) s->OnRender();
}

template <class F>
void World::ForEachUpdatable(unsigned char bit, F&& f) {
    const size_t count = updatables_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updatables_[i].Get();
        if (!c || !(c->updateMask_ & bit) || !c->started_ || !c->isActiveAndEnabled() ||
            c->gameObject().isDestroyPending())
            continue;
        f(*c);
    }
}

void World::CallStarts() {
    // Start may enable more components; they start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](const Handle<Component>& h) { return !h || h->started_; });
}

// ---- objects and lifecycle ----

GameObject* World::NewObject(const std::string& name, Scene& scene) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    raw->scene_ = &scene;
    scene.objects_.push_back(std::move(object));
    return raw;
}

Scene& World::ActiveSceneOrNew() {
    if (Scene* s = activeScene()) return *s;
    if (!scenes_.empty()) return *scenes_.front();
    scenes_.push_back(std::make_unique<Scene>("", -1));
    scenes_.back()->loaded_ = true;
    return *scenes_.back();
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : ActiveSceneOrNew();
    GameObject* o = NewObject(name, scene);
    if (parent) o->transform().SetParent(parent, false);
    MakeLive(*o);
    return o;
}

void World::MakeLive(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (auto* o : subtree) o->live_ = true;
    const Transform* parent = root.transform().parent();
    root.UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true, true);
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

void World::OnComponentAttached(Component& c) {
    if (c.updateMask_) updatables_.emplace_back(&c);
}

void World::RunAwakeAndEnable(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.emplace_back(&c);
    }
}

void World::RunDisable(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    StopSequences(c);
}

void World::ActivateObject(GameObject& o) {
    std::vector<Component*> list;
    for (auto& c : o.components_) list.push_back(c.get());
    for (auto* c : list)
        if (o.activeInHierarchy()) RunAwakeAndEnable(*c);
}

void World::DeactivateObject(GameObject& o) {
    std::vector<Component*> list;
    for (auto& c : o.components_) list.push_back(c.get());
    for (auto* c : list) RunDisable(*c);
}

void World::MoveToKeepAlive(GameObject& root) {
    if (root.transform().parent()) root.transform().SetParent(nullptr, true);
    root.MoveToScene(keepAlive_.get());
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_ || !object->IsAlive()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(*object, subtree);
    for (auto* o : subtree) o->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    object->destroyPending_ = true;
    DestroyNow(*object);
}

void World::RunDestroyCallbacks(GameObject& object) {
    object.destroyPending_ = true;
    std::vector<Component*> list;
    for (auto& c : object.components_) list.push_back(c.get());
    for (auto* c : list) {
        RunDisable(*c);
        if (c->awoken_) {
            c->awoken_ = false;  // OnDestroy runs once
            c->OnDestroy();
        }
        c->destroyed_ = true;
    }
    for (auto* s : Systems()) s->OnObjectDestroyed(object);
    std::vector<Transform*> children = object.transform().children();
    for (auto* child : children) RunDestroyCallbacks(child->gameObject());
}

void World::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    Handle<GameObject> guard(&object);
    RunDestroyCallbacks(object);
    if (!guard) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    if (Transform* parent = object.transform().parent()) std::erase(parent->children_, &object.transform());
    object.transform().parent_ = nullptr;
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    for (auto* o : subtree) o->MarkDead();
    auto sweep = [&](Scene& s) {
        std::erase_if(s.objects_, [&](const std::unique_ptr<GameObject>& p) { return doomed.count(p.get()) > 0; });
    };
    for (auto& s : scenes_) sweep(*s);
    sweep(*keepAlive_);
}

void World::FlushDestroys() {
    // Callbacks may destroy more; run until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            GameObject& o = c->gameObject();
            if (!o.IsAlive()) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            StopSequences(*c);
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        std::vector<Handle<GameObject>> handles(objects.begin(), objects.end());
        for (auto& h : handles)
            if (GameObject* o = h.Get()) DestroyNow(*o);
    }
    SweepSequences();
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    for (Scene* s : scenes()) {
        if (slash == std::string_view::npos) {
            for (auto& o : s->objects())
                if (o->name() == nameOrPath && o->activeInHierarchy() && !o->isDestroyPending()) return o.get();
        } else {
            GameObject* root = s->FindRoot(nameOrPath.substr(0, slash));
            if (!root) continue;
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    for (Scene* s : scenes()) {
        if (slash == std::string_view::npos) {
            for (auto& o : s->objects())
                if (o->name() == nameOrPath && !o->isDestroyPending()) return o.get();
        } else {
            GameObject* root = s->FindRoot(nameOrPath.substr(0, slash));
            if (!root) continue;
            if (Transform* t = root->transform().Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::Instantiate(GameObject& original, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene()
                   : original.scene() && original.scene() != keepAlive_.get() ? *original.scene()
                                                                              : ActiveSceneOrNew();
    RemapTable map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<GameObject*(const GameObject&, Transform*)> clone = [&](const GameObject& from, Transform* under) {
        GameObject* o = NewObject(from.name(), scene);
        o->layer_ = from.layer_;
        o->activeSelf_ = from.activeSelf_;
        o->transform_.localPosition_ = from.transform_.localPosition_;
        o->transform_.localRotation_ = from.transform_.localRotation_;
        o->transform_.localScale_ = from.transform_.localScale_;
        if (under) o->transform().SetParent(under, false);
        map[&from] = o;
        for (auto& c : from.components_) {
            if (c->destroyed_) continue;
            if (!c->type_ || !c->type_->create) {
                LogWarning("[World] Instantiate: component of \"" + from.Path() + "\" is not registered; not copied");
                continue;
            }
            Component* nc = o->AddComponentByType(*c->type_);
            nc->enabled_ = c->enabled_;
            map[c.get()] = nc;
            pairs.emplace_back(c.get(), nc);
        }
        for (auto* child : from.transform_.children()) clone(child->gameObject(), &o->transform());
        return o;
    };
    GameObject* root = clone(original, nullptr);
    if (parent) root->transform().SetParent(parent, false);
    else if (original.transform().parent()) {
        root->transform().SetPosition(original.transform().position());
        root->transform().SetRotation(original.transform().rotation());
    }
    for (auto& [from, to] : pairs)
        for (auto& field : from->type_->fields) field.copy(*from, *to, map);
    MakeLive(*root);
    return root;
}

GameObject* World::InstantiatePrefab(std::string_view prefab, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : ActiveSceneOrNew();
    nlohmann::json doc = {{"objects", nlohmann::json::array({{{"prefab", std::string(prefab)}}})}};
    std::vector<GameObject*> roots;
    std::vector<LoadProblem> problems;
    if (!SceneLoader::Build("prefabs/" + std::string(prefab) + ".json", doc, scene, parent, roots, problems) ||
        roots.empty()) {
        for (auto& p : problems) LogError("[World] " + p.Line());
        return nullptr;
    }
    MakeLive(*roots.front());
    return roots.front();
}

// ---- sequences ----

void World::StartSequence(Component& owner, Sequence sequence) {
    auto h = sequence.Release();
    if (!h) return;
    if (!owner.isActiveAndEnabled()) {
        LogWarning("[World] A sequence can't start on \"" + owner.gameObject().Path() + "\": it is inactive");
        h.destroy();
        return;
    }
    sequences_.push_back({h, Handle<Component>(&owner), &owner, false});
    const size_t index = sequences_.size() - 1;
    ++executingSequences_;
    h.resume();
    --executingSequences_;
    if (h.done()) sequences_[index].cancelled = true;
    if (executingSequences_ == 0) SweepSequences();
}

void World::StopSequences(Component& owner) {
    for (auto& s : sequences_)
        if (s.ownerRaw == &owner) s.cancelled = true;
    if (executingSequences_ == 0) SweepSequences();
}

void World::SweepSequences() {
    if (executingSequences_ > 0) return;
    std::erase_if(sequences_, [](RunningSequence& s) {
        if (!s.cancelled && s.owner) return false;
        Sequence doomed(s.handle);  // destroys the frame and any awaited sub-sequence
        return true;
    });
}

bool World::StepTree(Sequence::HandleType h, WakePhase phase, size_t index) {
    auto& p = h.promise();
    if (p.child) {
        if (!StepTree(p.child, phase, index)) return false;
        p.child.destroy();
        p.child = {};
        if (sequences_[index].cancelled) return false;
        h.resume();
        return h.done();
    }
    if (p.phase != phase || Time::frameCount < p.wakeFrame) return false;
    if (p.wakeTime >= 0 && Time::time + 1e-9 < p.wakeTime) return false;
    if (p.until && !p.until()) return false;
    if (sequences_[index].cancelled) return false;
    p.until = nullptr;
    h.resume();
    return h.done();
}

void World::StepSequences(WakePhase phase) {
    const size_t count = sequences_.size();
    ++executingSequences_;
    for (size_t i = 0; i < count; ++i) {
        if (sequences_[i].cancelled) continue;
        Component* owner = sequences_[i].owner.Get();
        if (!owner || !owner->isActiveAndEnabled()) {
            sequences_[i].cancelled = true;
            continue;
        }
        if (StepTree(sequences_[i].handle, phase, i)) sequences_[i].cancelled = true;
    }
    --executingSequences_;
    SweepSequences();
}

// ---- scenes ----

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
    return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           AssetExists("scenes/" + std::string(name) + ".json");
}

void World::LoadScene(std::string_view name, LoadSceneMode mode) { loads_.push_back({std::string(name), mode, nullptr, 0}); }

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        LogError("[World] No scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(buildList_[size_t(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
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
    now.swap(loads_);
    for (auto& load : now) {
        if (load.op && load.framesLeft > 0) {
            --load.framesLeft;
            load.op->progress_ = 0.9f * float(2 - load.framesLeft) / 2.f;
            loads_.push_back(std::move(load));
            continue;
        }
        const bool ok = DoLoad(load.name, nullptr, load.mode);
        if (load.op) {
            load.op->progress_ = 1;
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
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(scenes_);
        for (auto& s : old) UnloadScene(*s);
        FlushDestroys();
    }
    Scene* scene = staged.get();
    scene->loaded_ = true;
    scenes_.push_back(std::move(staged));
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
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles)
        if (h) RunDestroyCallbacks(*h);
    for (auto* s : Systems()) s->OnSceneUnloaded(scene);
    for (auto& o : scene.objects_) o->MarkDead();
}

Scene* World::activeScene() const {
    for (auto& s : scenes_)
        if (s->name() == activeScene_) return s.get();
    return nullptr;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(keepAlive_.get());
    return out;
}

void World::Reset() {
    ++executingSequences_;
    for (auto& s : sequences_) s.cancelled = true;
    --executingSequences_;
    SweepSequences();
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(scenes_);
    for (auto& s : old) UnloadScene(*s);
    UnloadScene(*keepAlive_);
    old.clear();
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    keepAlive_->loaded_ = true;
    SweepSequences();
    sequences_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    loads_.clear();
    updatables_.clear();
    pendingStart_.clear();
    activeScene_.clear();
    fixedAccumulator_ = 0;
    quitRequested = false;
    sceneLoaded.RemoveAllListeners();
    Timers::Instance().Clear();
    Time::Reset();
    Input::Reset();
    for (auto* s : Systems()) s->OnWorldReset();
}

}  // namespace engine
