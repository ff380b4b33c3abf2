/*
 * Owns the scenes and drives the game frame. Step advances the clock, runs input, starts, fixed
 * steps, updates, sequences, timers, animation, late updates and drawing, and then carries out the
 * queued destroys and loads. New objects are built first and then passed to MakeLive, which
 * switches them on. Destroy only marks and queues; DestroyNow runs the callbacks and frees the
 * memory. The update and start lists hold handles, so entries of dead components read as null and
 * are dropped later.
 */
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
    // Comes before pointer events so that waiting components have started when the events arrive.
    // The second call below covers those enabled by pointer handlers or fixed steps.
    CallStarts();
    for (auto* s : Systems()) s->OnPointer();

    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 game seconds runs two steps and carries 0.01 over
    // to the next frame.
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        Time::inFixedStep = true;
        for (auto* s : Systems()) s->OnFixedStep(Time::fixedDeltaTime);
        ForEachUpdatable(4, [](Component& c) { c.FixedUpdate(); });
        Time::inFixedStep = false;
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    // At 0.02 per step, eight steps cover 0.16 s, so after a frame of 1 game second the other 0.84
    // s is dropped.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // a long stall: don't spiral

    CallStarts();
    ForEachUpdatable(1, [](Component& c) { c.Update(); });
    sequences_.Step(WakePhase::Frame);
    Timers::Instance().Tick(Time::time);
    for (auto* s : Systems()) s->OnAnimate(Time::deltaTime);
    ForEachUpdatable(2, [](Component& c) { c.LateUpdate(); });
    if (drawEachStep)
        for (auto* s : Systems()) s->OnRender();
    sequences_.Step(WakePhase::EndOfFrame);
    // Objects queued by Destroy stay in memory up to this point, after drawing and the
    // end-of-frame sequences.
    FlushDestroys();
    FlushLoads();
    std::erase_if(updatables_, [](const Handle<Component>& h) { return !h; });
    stepping_ = false;
}

void World::RenderOnly() {
    for (auto* s : Systems()) s->OnRender();
}

// Calls f on started, active components whose updateMask_ has the bit: 1 for Update, 2 for
// LateUpdate, 4 for FixedUpdate. The count is taken up front, so components attached by f wait for
// a later pass, and indexing copes with the reallocation they may cause.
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
        // A component enabled, disabled and enabled again before its start is queued twice; this
        // flag lets only the first entry call Start.
        c->started_ = true;
        c->Start();
    }
    // Components that are inactive and not yet started stay queued.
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
    // Falls back to the first scene, then to a new one marked as loaded, so there is a scene to
    // return even in an empty world.
    if (Scene* s = activeScene()) return *s;
    if (!scenes_.empty()) return *scenes_.front();
    scenes_.push_back(std::make_unique<Scene>("", -1));
    scenes_.back()->loaded_ = true;
    return *scenes_.back();
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : ActiveSceneOrNew();
    GameObject* o = NewObject(name, scene);
    // Without keepWorld the local values stay at their defaults, which puts the object at its
    // parent's origin.
    if (parent) o->transform().SetParent(parent, false);
    MakeLive(*o);
    return o;
}

// Marks the whole subtree live before the root's active state is worked out from its parent. A
// root without a parent counts as being under an active one.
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
    // Tested after Awake, which may have destroyed, disabled or deactivated its own component.
    // enabledCalled_ pairs each OnEnable with one OnDisable.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.emplace_back(&c);
    }
}

void World::RunDisable(Component& c) {
    if (c.enabledCalled_) {
        // Cleared before the call, so a nested disable can't run OnDisable twice.
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    StopSequences(c);
}

void World::ActivateObject(GameObject& o) {
    // Walks a copy, because callbacks may add components and reallocate components_. The active
    // state is asked again for each one, as an earlier callback may have switched the object off.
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
    // Searches skip the whole subtree from now on, and a later Destroy on one of its members is
    // ignored. Only the top object is queued, since DestroyNow takes the rest with it.
    for (auto* o : subtree) o->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    componentDestroyQueue_.push_back(component);
}

// Doesn't wait for the end of the frame: once it returns, raw pointers into the subtree are no
// longer valid.
void World::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    object->destroyPending_ = true;
    DestroyNow(*object);
}

// Handles an object before its children. Each component is disabled first, then gets OnDestroy
// only if its Awake ran; the systems are told while the object still exists.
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
    // Copied because a callback may re-parent children during the walk.
    std::vector<Transform*> children = object.transform().children();
    for (auto* child : children) RunDestroyCallbacks(child->gameObject());
}

void World::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    Handle<GameObject> guard(&object);
    RunDestroyCallbacks(object);
    // A callback may already have destroyed this object, in which case nothing is left to do here.
    if (!guard) return;
    std::vector<GameObject*> subtree;
    // Collected only after the callbacks, which may have added or removed children.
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
        // Swapped out so that requests made by callbacks go into an empty queue for the next round
        // and don't disturb this loop.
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
        // Made before the first object of the batch is destroyed, so one that dies along with an
        // earlier one reads as null.
        std::vector<Handle<GameObject>> handles(objects.begin(), objects.end());
        for (auto& h : handles)
            if (GameObject* o = h.Get()) DestroyNow(*o);
    }
    // Frees the coroutines whose owners died above.
    sequences_.Sweep();
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    // The keep-alive scene comes last in this list, so a match in another scene wins.
    for (Scene* s : scenes()) {
        if (slash == std::string_view::npos) {
            for (auto& o : s->objects())
                if (o->name() == nameOrPath && o->activeInHierarchy() && !o->isDestroyPending()) return o.get();
        } else {
            GameObject* root = s->FindRoot(nameOrPath.substr(0, slash));
            if (!root) continue;
            // For "Canvas/Panel/Title" the root is Canvas and the search below it is for
            // "Panel/Title".
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

// Matches as Find does, except that inactive objects count too; those waiting to be destroyed
// still don't.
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

// Copies in passes: objects and components, then fields, then MakeLive. The fields need the
// finished map so that references between copied objects can point to the copies, and going live
// last lets callbacks see the copied values.
GameObject* World::Instantiate(GameObject& original, Transform* parent) {
    // With no parent given, a copy of a kept-alive object goes to the active scene and so isn't
    // kept alive itself.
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
    // Cloned without a parent and attached afterwards: if the parent lies inside the original,
    // attaching first would change a child list that the clone is walking.
    GameObject* root = clone(original, nullptr);
    if (parent) root->transform().SetParent(parent, false);
    else if (original.transform().parent()) {
        // A copy left without a parent takes over the original's world position and rotation, as
        // its local values were relative to the parent it lacks.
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
    // Wraps the prefab name in a scene document with a single object, so that prefabs are built by
    // the same loader as scenes.
    nlohmann::json doc = {{"objects", nlohmann::json::array({{{"prefab", std::string(prefab)}}})}};
    std::vector<GameObject*> roots;
    std::vector<LoadProblem> problems;
    if (!SceneLoader::Build("prefabs/" + std::string(prefab) + ".json", doc, scene, parent, roots, problems) ||
        roots.empty()) {
        // On failure the problems are logged and the caller gets null, so the result must be
        // checked.
        for (auto& p : problems) LogError("[World] " + p.Line());
        return nullptr;
    }
    MakeLive(*roots.front());
    return roots.front();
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
    // Destroys the coroutine frames while the objects they refer to still exist.
    sequences_.Clear();
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(scenes_);
    for (auto& s : old) UnloadScene(*s);
    UnloadScene(*keepAlive_);
    old.clear();
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    keepAlive_->loaded_ = true;
    // Catches sequences started while the scenes were being unloaded.
    sequences_.Clear();
    // These queues hold raw pointers to objects that are gone by now, so they are emptied and not
    // flushed.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    loads_.clear();
    updatables_.clear();
    pendingStart_.clear();
    activeScene_.clear();
    fixedAccumulator_ = 0;
    quitRequested = false;
    sceneLoaded.RemoveAllListeners();
    // Pending due times belong to the old clock, which the next line puts back to zero.
    Timers::Instance().Clear();
    Time::Reset();
    Input::Reset();
    for (auto* s : Systems()) s->OnWorldReset();
}

}  // namespace engine
