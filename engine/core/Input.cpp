/*
 * Turns queued platform events into the input state that game code reads during a frame. Push only
 * stores events; BeginFrame clears last frame's edges, applies the queue in order and then derives
 * the mouse axes. Everything lives in one shared InputState, so queries between two BeginFrame
 * calls give the same answers unless Reset runs.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

namespace {

Touch Pressed(int fingerId, Vec2 at) {
    Touch t;
    t.fingerId = fingerId;
    t.position = t.pressPosition = at;
    t.phase = TouchPhase::Began;
    t.pressed = true;
    return t;
}

}  // namespace

Input::InputState& Input::State() {
    static InputState state;
    return state;
}

void Input::Push(const InputEvent& e) { State().queue.push_back(e); }

// The observer is moved out first because the assignment overwrites the whole state, including
// events still queued.
void Input::Reset() {
    auto& s = State();
    FrameObserver observer = std::move(s.observer);  // a reset of the input state is no end of the session
    s = InputState{};
    s.observer = std::move(observer);
}

void Input::SetFrameObserver(FrameObserver observer) { State().observer = std::move(observer); }

void Input::BeginFrame(float referenceScale) {
    auto& s = State();
    // Runs before any event is applied, and also when the queue is empty, so the observer can
    // count frames.
    if (s.observer) s.observer(s.queue);
    // Touches that ended last frame leave the list; the rest become stationary.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.pressed = t.released = false;
    }
    // held and keysHeld are left alone: they last until an up event arrives.
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    std::fill(std::begin(s.keysDown), std::end(s.keysDown), false);
    s.lastMouse = s.mouse;

    // The finger's touch that is still down: one lifted earlier in this frame keeps its id.
    auto touchAt = [&](int id) -> Touch* {
        for (auto& t : s.touches)
            if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
        return nullptr;
    };
    auto moveTouch = [&](Touch& t, Vec2 p) {
        // Adds up over the frame: moves from x = 10 to 14 and then to 20 give 4 + 6 = 10.
        t.deltaPosition += p - t.position;
        t.position = p;
        // A touch that began this frame keeps Began even if it moves as well.
        if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
    };

    for (const auto& e : s.queue) {
        using K = InputEvent::Kind;
        switch (e.kind) {
            case K::MouseMove:
                s.mouse = e.position;
                if (!s.realTouches && s.held[0])
                    if (Touch* t = touchAt(0)) moveTouch(*t, e.position);
                break;
            case K::MouseDown:
                // The button arrays have three slots, so an event for another button is dropped
                // whole, position included.
                if (e.button < 0 || e.button > 2) break;
                s.mouse = e.position;
                s.held[e.button] = true;
                s.down[e.button] = true;
                if (!s.realTouches && e.button == 0) {
                    // After a release and a new press within one frame, the ended touch is still
                    // listed; removing it keeps a single entry for finger 0.
                    std::erase_if(s.touches, [](const Touch& t) { return t.fingerId == 0; });
                    s.touches.push_back(Pressed(0, e.position));
                }
                break;
            case K::MouseUp:
                if (e.button < 0 || e.button > 2) break;
                s.mouse = e.position;
                s.held[e.button] = false;
                s.up[e.button] = true;
                if (!s.realTouches && e.button == 0)
                    if (Touch* t = touchAt(0)) {
                        // Moves first so that the last stretch counts in deltaPosition; the phase
                        // it may set is then overwritten.
                        moveTouch(*t, e.position);
                        t->phase = TouchPhase::Ended;
                        t->released = true;
                    }
                break;
            case K::TouchDown:
                if (!s.realTouches) s.touches.clear();  // real touches take over from the mouse
                // Stays set until Reset, so from here on the mouse makes no touches, though its
                // buttons and position still update.
                s.realTouches = true;
                s.touches.push_back(Pressed(e.button, e.position));
                break;
            case K::TouchMove:
                if (Touch* t = touchAt(e.button)) moveTouch(*t, e.position);
                break;
            case K::TouchUp:
            case K::TouchCancel:
                if (Touch* t = touchAt(e.button)) {
                    moveTouch(*t, e.position);
                    t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
                    t->released = e.kind == K::TouchUp;
                }
                break;
            case K::KeyDown:
                // Repeated KeyDown events for a held key give no new edge. A key pressed and
                // released within one frame still reads as down for that frame.
                if (!s.keysHeld[int(e.key)]) s.keysDown[int(e.key)] = true;
                s.keysHeld[int(e.key)] = true;
                break;
            case K::KeyUp:
                s.keysHeld[int(e.key)] = false;
                break;
        }
    }
    s.queue.clear();
    // A scale of zero or less counts as 1. At scale 1.5, 30 pixels are 20 reference pixels, an
    // axis value of 2.
    const float scale = referenceScale > 0 ? referenceScale : 1.f;
    s.axisX = (s.mouse.x - s.lastMouse.x) / scale * kAxisSensitivity;
    s.axisY = (s.mouse.y - s.lastMouse.y) / scale * kAxisSensitivity;
}

}  // namespace engine
