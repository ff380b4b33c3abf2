/*
 * Keeps an object's active state, scene membership and component list in step, and leaves the
 * lifecycle callbacks to World. An object counts as active when it is live, is switched on itself
 * and has an active parent, so each change is worked out at the top and pushed down the subtree.
 * Scenes own the objects, and objects own their components.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Handles must read null before any component goes, and all components are flagged before the
// first is freed, so that a component's destructor cannot get a half-destroyed sibling from
// GetComponent.
GameObject::~GameObject() {
    MarkDead();
    for (auto& c : components_) c->destroyed_ = true;
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy_ : true, live_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive, bool runCallbacks) {
    const bool now = parentActive && activeSelf_ && live_;
    // Children depend on their parent only through this value, so if it is unchanged the subtree
    // needs no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (runCallbacks) {
        if (now) World::Instance().ActivateObject(*this);
        else World::Instance().DeactivateObject(*this);
    }
    // Copy: callbacks may re-parent or destroy children.
    std::vector<Transform*> children = transform_.children();
    // Passes the member, not now, because a callback above may have called SetActive on this
    // object again.
    for (auto* child : children)
        if (child->parent() == &transform_) child->gameObject().UpdateActiveInHierarchy(activeInHierarchy_, runCallbacks);
}

void GameObject::OnParentChanged() {
    const Transform* parent = transform_.parent();
    // Moves the scene first, so that callbacks run by the activity update already see the new one.
    if (parent && parent->gameObject().scene_ != scene_) MoveToScene(parent->gameObject().scene_);
    UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy_ : true, live_);
}

// Each object has its own entry in a scene's list, so the owning pointer is handed over for this
// object and then for each child in turn.
void GameObject::MoveToScene(Scene* target) {
    if (!target || target == scene_) return;
    if (scene_) {
        auto& list = scene_->objects_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            target->objects_.push_back(std::move(*it));
            list.erase(it);
        }
    }
    scene_ = target;
    for (auto* child : transform_.children()) child->gameObject().MoveToScene(target);
}

Component* GameObject::AddComponentByType(const TypeInfo& type) {
    auto c = type.create();
    // Both must be set before Attach, which may run Awake at once.
    c->updateMask_ = type.updateMask;
    c->class_ = type.componentClass;
    Component* raw = c.get();
    Attach(std::move(c), &type);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    c->gameObject_ = this;
    c->type_ = type;
    Component* raw = c.get();
    // The component joins the list before World hears of it, so its Awake can already find it
    // through GetComponent.
    components_.push_back(std::move(c));
    World::Instance().OnComponentAttached(*raw);
    if (live_ && activeInHierarchy_) World::Instance().RunAwakeAndEnable(*raw);
}

const TypeInfo* GameObject::RegisteredType(const std::type_info& type) {
    return TypeRegistry::Instance().FindByType(std::type_index(type));
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        // A registered name is matched through isInstance; an unregistered one needs an exact
        // match with the component's own type name.
        if (info ? info->isInstance(*c) : (c->type_ && c->type_->name == typeName)) return c.get();
    }
    return nullptr;
}

void GameObject::DontDestroyOnLoad() {
    Transform* root = &transform_;
    while (root->parent()) root = root->parent();
    World::Instance().MoveToKeepAlive(root->gameObject());
}

// Without the null test, an object in no scene would match a keep-alive scene that is null.
bool GameObject::survivesSceneLoad() const { return scene_ && scene_ == World::Instance().keepAliveScene(); }

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

void Destroy(GameObject* object) { if (object) World::Instance().Destroy(object); }
void Destroy(Component* component) { if (component) World::Instance().Destroy(component); }
void DestroyImmediate(GameObject* object) { if (object) World::Instance().DestroyImmediate(object); }

}  // namespace engine
