#pragma once
// Engine pieces (physics, animation, drawing, UI...) plug into the frame through systems.
// The world calls each phase on every system in ascending `order`.

namespace engine {

class Scene;
class GameObject;

class EngineSystem {
public:
    explicit EngineSystem(int order = 0) : order_(order) {}
    virtual ~EngineSystem() = default;
    int order() const { return order_; }

    virtual void OnPointer() {}                   // after input, before fixed steps and Update
    virtual void OnFixedStep(float dt) {}         // physics, before FixedUpdate
    virtual void OnAnimate(float dt) {}           // animators, skeletons, tweens, particles
    virtual void OnRender() {}                    // after LateUpdate
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnSceneUnloaded(Scene&) {}
    virtual void OnWorldReset() {}                // the world was cleared (tests)

private:
    int order_;
};

// Systems register themselves once at start-up (static instances in each module).
void RegisterSystem(EngineSystem* system);
void UnregisterSystem(EngineSystem* system);

}  // namespace engine
