#pragma once
// A component: a small piece of behaviour on a game object. The world calls the lifecycle
// methods in the frame order written in World.h.
#include <coroutine>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct TypeInfo;
class Sequence;
class ComponentClass;

namespace detail {
// One per class, constant-initialised and never destroyed, so a lookup during static
// destruction still finds it.
template <class T> inline constinit ComponentClass* componentClassSlot = nullptr;
}  // namespace detail

// The class of a component, for lookups by type without a dynamic_cast per component. Each
// concrete class remembers, per class asked about, whether it is one: learned by one
// dynamic_cast the first time, then a load. Main thread only, like the world.
class ComponentClass {
public:
    template <class T> static ComponentClass& Of() {
        ComponentClass*& slot = detail::componentClassSlot<std::remove_cv_t<T>>;
        if (!slot) slot = new ComponentClass;  // never freed: a handful, alive for the run
        return *slot;
    }
    // 1 when a component of this class is an `asked`, -1 when it isn't, 0 not yet known.
    int Kind(const ComponentClass& asked) const {
        return asked.index_ >= 0 && asked.index_ < known_ ? kinds_[asked.index_] : 0;
    }
    bool Learn(ComponentClass& asked, bool is) const;

private:
    ComponentClass() = default;
    int index_ = -1;  // given when first asked about
    mutable int known_ = 0;
    mutable signed char* kinds_ = nullptr;  // by the asked class's index
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // The registered type, or null for a type that was never registered (tests).
    const TypeInfo* type() const { return type_; }
    // The concrete class, or null for a component made outside AddComponent and the registry.
    const ComponentClass* componentClass() const { return class_; }

    template <class T> T* GetComponent() const;

    // Timed sequences owned by this component; they stop when it is disabled or destroyed.
    void StartSequence(Sequence sequence);
    void StopAllSequences();

    // Calls fn once after `seconds` of game time unless this component has been destroyed by
    // then. Unlike a sequence it keeps running while the component is disabled.
    void After(float seconds, std::function<void()> fn);

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer events on this object's collider (delivered before Update).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    // Physics callbacks with the other collider.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(Collider2D& other) {}

private:
    friend class GameObject;
    friend class World;
    friend class SceneLoader;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    const ComponentClass* class_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    unsigned char updateMask_ = 0;  // which of Update/LateUpdate/FixedUpdate the type has
};

// The component as a T (its class, a base or an interface), or null: what a dynamic_cast
// answers, at the cost of a load once the component's class has been asked about T.
template <class T> T* As(Component* c) {
    if (!c) return nullptr;
    ComponentClass& asked = ComponentClass::Of<T>();
    const ComponentClass* own = c->componentClass();
    constexpr bool down = requires(Component* p) { static_cast<T*>(p); };
    if constexpr (down) {
        if (own == &asked) return static_cast<T*>(c);
    }
    if (!own) return dynamic_cast<T*>(c);
    int kind = own->Kind(asked);
    if (kind == 0) kind = own->Learn(asked, dynamic_cast<T*>(c) != nullptr) ? 1 : -1;
    if (kind < 0) return nullptr;
    if constexpr (down) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);  // an interface beside Component
}
template <class T> const T* As(const Component* c) { return As<const T>(const_cast<Component*>(c)); }

}  // namespace engine
