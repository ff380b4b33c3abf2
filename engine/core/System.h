#pragma once
// Engine pieces (physics, animation, drawing, UI...) plug into the frame through systems.
// The world calls each phase on every system in the order of their SystemOrder slots, which
// follow the frame: InstallEngine (engine/install) puts each system in its slot.
#include <vector>

namespace engine {

class Scene;
class GameObject;

// One slot per system, in frame order. Phases that several systems share run in this order.
enum class SystemOrder : int {
    UiPointer,     // interface events first, so the world's pointer events can ask what the UI took
    WorldPointer,  // per-collider pointer events
    Physics,       // fixed steps
    Animation,     // animators and skeletons
    Tweens,        // after animators, so a tween has the last word on what it moves
    Particles,     // after tweens, so an emitter moved by a tween emits from where it now is
    Render,        // the world and the screen-space overlays
    Console,       // the developer console over everything
};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnPointer() {}                   // after input, before fixed steps and Update
    virtual void OnFixedStep(float dt) {}         // physics, before FixedUpdate
    virtual void OnAnimate(float dt) {}           // animators, skeletons, tweens, particles
    virtual void OnRender() {}                    // after LateUpdate
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnSceneUnloaded(Scene&) {}
    virtual void OnWorldReset() {}                // the world was cleared (tests)
};

// Puts a system in its slot (installing it again, in any slot, is harmless).
void InstallSystem(SystemOrder slot, EngineSystem& system);
void UninstallSystem(EngineSystem& system);
// The installed systems in frame order.
const std::vector<EngineSystem*>& InstalledSystems();

}  // namespace engine
