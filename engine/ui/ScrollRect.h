#pragma once
// Scrolls a tall content rect up and down inside a viewport, by dragging or by the wheel.
// The content never leaves a gap at the viewport's top or bottom. Put a RectMask on the
// viewport so content outside it is hidden.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // this object's rect when not set
    float scrollSensitivity = 60;    // reference pixels per wheel notch
    Event<float> onValueChanged;     // verticalNormalizedPosition after a move

    void Start() override;

    // 1 shows the content's top, 0 its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float n);
    // Moves the content by screen pixels (positive moves it up), kept inside the bounds.
    void ScrollBy(float screenPixels);

    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    // Screen-pixel shifts of the content that keep it inside: [lo, hi].
    bool Bounds(float& lo, float& hi, float& parentScale) const;
    void Shift(float screenPixels, bool notify);
};

}  // namespace engine
