#pragma once
// Interface pointer events. A component that wants them implements one of the small
// interfaces below; the UI system delivers each event to the topmost raycast target under
// the pointer, or to the nearest parent of it that implements the handler.
#include "engine/base/Math.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;         // finger id; 0 is also the mouse
    Vec2 position;             // screen pixels, origin lower left
    Vec2 delta;                // pixels moved since the last event of this pointer
    Vec2 pressPosition;        // where the press began
    float scrollDelta = 0;     // wheel notches this frame, positive away from the player
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a down handler may clear it to get drags at once (sliders)
    Handle<GameObject> pointerEnter;   // innermost object the pointer is over
    Handle<GameObject> pointerPress;   // object that took the press (down or click handler)
    Handle<GameObject> pointerDrag;    // object that takes the drag events
    Handle<GameObject> rawPointerPress;  // raycast hit of the press, handler or not
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// Down and up on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// The mouse wheel over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
