#pragma once
// A component: a small piece of behaviour on a game object. The world calls the lifecycle
// methods in the frame order written in World.h.
#include <coroutine>
#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct TypeInfo;
class Sequence;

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
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    unsigned char updateMask_ = 0;  // which of Update/LateUpdate/FixedUpdate the type has
};

}  // namespace engine
