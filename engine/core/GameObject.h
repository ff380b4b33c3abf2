#pragma once
// A game object: a name, a layer, a transform and a list of components.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
template <class T>
constexpr unsigned char UpdateMaskOf() {
    unsigned char mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= 1;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= 2;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= 4;
    return mask;
}
}  // namespace detail

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable on the whole subtree whose activity changes, parents first.
    void SetActive(bool active);

    // Creates a component. On an active object it is awoken and enabled at once.
    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        c->updateMask_ = detail::UpdateMaskOf<T>();
        c->class_ = &ComponentClass::Of<T>();
        T* raw = c.get();
        Attach(std::move(c), RegisteredType(typeid(T)));
        return raw;
    }
    Component* AddComponentByType(const TypeInfo& type);

    // T may be a base class or an interface: a component of a derived class is found too.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object, then its children depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives single-mode scene loads (moves the root of this object to the keep-alive scene).
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const;

    // Path from the root, "Root/Child/Name".
    std::string Path() const;
    bool isDestroyPending() const { return destroyPending_; }

private:
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, const TypeInfo* type);
    static const TypeInfo* RegisteredType(const std::type_info& type);
    void UpdateActiveInHierarchy(bool parentActive, bool runCallbacks);
    void OnParentChanged();
    void MoveToScene(Scene* scene);

    friend class World;
    friend class Scene;
    friend class SceneLoader;
    friend class Transform;
    friend class Component;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object is live in a scene
    bool live_ = false;               // lifecycle has started (Awake may run)
    bool destroyPending_ = false;
    Transform transform_;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

// Destroys an object (with its children) or a component at the end of the frame.
// Destroying twice, or from inside the object's own callbacks, is safe.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);

}  // namespace engine
