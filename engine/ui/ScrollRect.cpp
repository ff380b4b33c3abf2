/*
 * Moves a content rect vertically inside a view and reports where it stands. Dragging, the wheel
 * and direct calls all end in Shift, which asks Bounds for the range of screen-pixel moves still
 * allowed, clamps the request and adds the result to the content's anchored position. No scroll
 * position is stored: it is worked out from the two rects on each call.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
const auto kReg = Register<ScrollRect>("ScrollRect")
                      .Field("content", &ScrollRect::content)
                      .Field("viewport", &ScrollRect::viewport)
                      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
                      .Field("onValueChanged", &ScrollRect::onValueChanged)
                      .Handler("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}  // namespace

void ScrollRect::Start() { Shift(0, false); }  // a short or misplaced content starts in bounds

// With a view from y 100 to 500 and a content 1000 high whose top is at 500, lo is 0 and hi is
// 600; once scrolled to the bottom the range is -600 to 0. Returns false with the outputs
// untouched when a rect is missing or the parent's scale is zero, since Shift divides by it.
bool ScrollRect::Bounds(float& lo, float& hi, float& parentScale) const {
    RectTransform* c = content.Get();
    if (!c) return false;
    Transform* parent = c->transform().parent();
    const GameObject& view = viewport ? viewport->gameObject() : gameObject();
    const auto contentNode = UiNodeOf(c->gameObject());
    const auto viewNode = UiNodeOf(view);
    if (!contentNode || !viewNode || !parent) return false;
    const auto parentNode = UiNodeOf(parent->gameObject());
    if (!parentNode || parentNode->scale.y == 0) return false;
    const Rect cr = contentNode->ScreenRect(), vr = viewNode->ScreenRect();
    const float contentTop = cr.y + cr.h, viewTop = vr.y + vr.h;
    // Keep the top edge inside; a content taller than the view may also go up until its
    // bottom edge meets the view's bottom.
    lo = viewTop - contentTop;
    hi = cr.h > vr.h ? vr.y - cr.y : lo;
    parentScale = parentNode->scale.y;
    return true;
}

float ScrollRect::verticalNormalizedPosition() const {
    float lo = 0, hi = 0, scale = 1;
    // Content that overflows by half a pixel or less counts as showing its top, which also avoids
    // dividing by zero.
    if (!Bounds(lo, hi, scale) || hi - lo <= 0.5f) return 1;
    return Clamp01(hi / (hi - lo));
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    float lo = 0, hi = 0, scale = 1;
    if (!Bounds(lo, hi, scale)) return;
    Shift(hi - Clamp01(n) * (hi - lo), true);
}

void ScrollRect::ScrollBy(float screenPixels) { Shift(screenPixels, true); }

void ScrollRect::Shift(float screenPixels, bool notify) {
    float lo = 0, hi = 0, scale = 1;
    if (!Bounds(lo, hi, scale)) return;
    // For a short content lo equals hi, so any request, even the 0 from Start, becomes the one
    // move that lines up the tops.
    const float shift = std::clamp(screenPixels, lo, hi);
    if (shift == 0) return;
    content->anchoredPosition.y += shift / scale;
    if (notify) onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollRect::OnDrag(PointerEventData& eventData) { Shift(eventData.delta.y, true); }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    // Wheel up shows what is above: the content moves down.
    float lo = 0, hi = 0, scale = 1;
    if (!Bounds(lo, hi, scale)) return;
    Shift(-eventData.scrollDelta * scrollSensitivity * scale, true);
}

}  // namespace engine
