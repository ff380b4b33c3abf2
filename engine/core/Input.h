#pragma once
// Pointer and key input for this frame, in screen pixels with the origin at the lower left.
// Real touches feed the touch list; without them the left mouse button acts as one touch.
#include <functional>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// A touch put down and lifted within one frame (a quick tap, a slow frame) is in the list
// for that frame with both edges and the phase Ended; read the edges, not the phase, to see
// that it went down.
struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels
    Vec2 deltaPosition;  // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
    bool pressed = false;   // it went down this frame
    bool released = false;  // it was lifted this frame (a cancel is no release)
    Vec2 pressPosition;     // pixels, where it went down
};

enum class Key { Escape, F10, F11, Enter, Space, Left, Right, Up, Down, Count };

// Raw events a platform hands to the input system.
struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
    Kind kind = Kind::MouseMove;
    Vec2 position;  // pixels, origin lower left
    int button = 0; // mouse button or finger id
    Key key = Key::Escape;
};

class Input {
public:
    // Pixels of horizontal pointer motion per axis unit: axis = dx(reference px) * 0.1.
    static constexpr float kAxisSensitivity = 0.1f;

    static int touchCount() { return int(State().touches.size()); }
    static const Touch& GetTouch(int index) { return State().touches[size_t(index)]; }
    static const std::vector<Touch>& touches() { return State().touches; }
    static bool touchSupported() { return State().realTouches; }

    static Vec2 mousePosition() { return State().mouse; }
    static bool GetMouseButton(int button) { return button >= 0 && button < 3 && State().held[button]; }
    static bool GetMouseButtonDown(int button) { return button >= 0 && button < 3 && State().down[button]; }
    static bool GetMouseButtonUp(int button) { return button >= 0 && button < 3 && State().up[button]; }
    static bool GetKeyDown(Key key) { return State().keysDown[int(key)]; }
    static bool GetKey(Key key) { return State().keysHeld[int(key)]; }
    // "Mouse X": horizontal pointer movement this frame in reference pixels times 0.1.
    static float GetAxisMouseX() { return State().axisX; }
    // "Mouse Y": the same for vertical movement, upwards positive.
    static float GetAxisMouseY() { return State().axisY; }

    // Called by the platform: queue events, then BeginFrame() applies them for the frame.
    static void Push(const InputEvent& e);
    static void BeginFrame(float referenceScale);
    static void Reset();
    // Sees each frame's events as BeginFrame takes them, every frame (a session recorder).
    using FrameObserver = std::function<void(const std::vector<InputEvent>& events)>;
    static void SetFrameObserver(FrameObserver observer);

private:
    struct InputState {
        std::vector<Touch> touches;
        std::vector<InputEvent> queue;
        Vec2 mouse, lastMouse;
        bool held[3] = {}, down[3] = {}, up[3] = {};
        bool keysDown[int(Key::Count)] = {}, keysHeld[int(Key::Count)] = {};
        bool realTouches = false;
        float axisX = 0;
        float axisY = 0;
        FrameObserver observer;
    };
    static InputState& State();
};

// Screen size in pixels; the UI and the camera scale from the 1920x1080 reference.
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    static constexpr int kReferenceWidth = 1920;
    static constexpr int kReferenceHeight = 1080;
    static float ReferenceScale() { return float(height) / float(kReferenceHeight); }
};

}  // namespace engine
