#pragma once
// The canvas layer seen from outside: what is under a screen point, whether the world may
// take a pointer, drawing, and the text field that has the keyboard.
#include <functional>

#include "engine/base/Math.h"

struct SDL_Renderer;

namespace engine {

class GameObject;
class InputField;

class UI {
public:
    // The object of the topmost raycast target at a screen point (last drawn wins:
    // canvas sortingOrder, then hierarchy order), or null.
    static GameObject* RaycastTop(Vec2 screen);
    // True when a raycast target is under the point: world input beneath it is blocked.
    static bool IsPointerOverBlockingUI(Vec2 screen);
    // True while the current press of that pointer (finger id; 0 is the mouse) began on UI,
    // so a drag that wanders off the UI still isn't the world's.
    static bool IsPressOnUI(int pointerId);

    // The overlay pass of the render module in which the canvases draw, after the world.
    static constexpr int kOverlayOrder = 0;
    // Draws every canvas over what is already on the renderer (the overlay pass does this
    // each frame; tests and benchmarks may call it directly). Textures it makes are tracked,
    // so engine::ReleaseRenderer frees them.
    static void Draw(SDL_Renderer* renderer);

    static InputField* FocusedField();
    static void SetFocusedField(InputField* field);

    // Where no UI is hit, interface pointer events go to the object this returns. By default
    // it is the collider under the main camera's ray (engine::PickWorld), so world objects
    // with colliders can implement the handlers too. Null turns that off.
    using WorldRaycaster = std::function<GameObject*(Vec2 screen)>;
    static void SetWorldRaycaster(WorldRaycaster raycaster);
};

}  // namespace engine
