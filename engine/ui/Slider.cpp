/*
 * Keeps a number inside a range, shows it through the anchors of two rects and lets the pointer
 * set it. A pointer position becomes a fraction of the slide area and the fraction a value; Set
 * then clamps it, stores it, moves the visuals and runs the event last. The visuals are refreshed
 * only by Set and OnEnable, so writing the value field directly does not move the fill or the
 * handle.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/SelectableFields.h"

namespace engine {

namespace {
Register<Slider> gReg("Slider");
// The numbers must match the order of the enumerators in Direction.
const bool kEnum = RegisterEnum<Slider::Direction>(
    {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
const auto& kReg = SelectableFields(gReg)
                       .Field("minValue", &Slider::minValue)
                       .Field("maxValue", &Slider::maxValue)
                       .Field("value", &Slider::value)
                       .Field("wholeNumbers", &Slider::wholeNumbers)
                       .Field("direction", &Slider::direction)
                       .Field("fillRect", &Slider::fillRect)
                       .Field("handleRect", &Slider::handleRect)
                       .Field("onValueChanged", &Slider::onValueChanged)
                       .Handler("SetValue", &Slider::SetValue)
                       .Handler("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
                       .Handler("SetNormalizedValue", &Slider::SetNormalizedValue);

bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::Awake() {
    Selectable::Awake();
    value = Clamped(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp, so it and the infinities become the lower limit first.
    // minValue may be above maxValue, as the limits are sorted above.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float clamped = Clamped(v);
    // Compared after clamping and rounding: with whole numbers, a drag from 3.2 to 3.4 stays at 3
    // and runs no listener.
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

// Measured from minValue even when the range runs downwards: from 10 to 0, a value of 2.5 gives
// -7.5 / -10 = 0.75.
float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Vertical(direction) ? 1 : 0;
    auto set = [axis](Vec2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // At n = 0.3 a left-to-right fill spans 0 to 0.3 and a right-to-left one 0.7 to 1.
        if (Reversed(direction)) set(lo, 1 - n);
        else set(hi, n);
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed(direction) ? 1 - n : n;
        // Both anchors meet at the value along the slide axis and span the parent across it.
        Vec2 lo{0, 0}, hi{1, 1};
        set(lo, at);
        set(hi, at);
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    eventData.useDragThreshold = false;  // a slider follows the finger from the first pixel
    // A press outside the handle leaves this at zero, so the value is taken from the pointer's own
    // position.
    grabOffset_ = {};
    // Grabbing the handle itself keeps it under the finger instead of jumping.
    if (RectTransform* handle = handleRect.Get())
        if (auto r = handle->ScreenRect(); r && r->Contains(eventData.position))
            grabOffset_ = eventData.position - r->Center();
    UpdateFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData.position);
}

void Slider::UpdateFromPointer(Vec2 screen) {
    // The slide area is the handle's (else the fill's) parent; else the slider itself.
    const GameObject* area = &gameObject();
    if (RectTransform* r = handleRect ? handleRect.Get() : fillRect.Get())
        if (Transform* parent = r->transform().parent()) area = &parent->gameObject();
    const auto node = UiNodeOf(*area);
    if (!node) return;
    // The offset is in screen pixels, so it comes off before the conversion to local space.
    const Vec2 local = node->ToLocal(screen - grabOffset_);
    const int axis = Vertical(direction) ? 1 : 0;
    const float start = axis == 0 ? node->rect.x : node->rect.y;
    const float length = axis == 0 ? node->rect.w : node->rect.h;
    if (length <= 0) return;
    // In an area that starts at 50 and is 200 long, a local position of 100 gives 0.25, or 0.75
    // when reversed.
    float n = Clamp01(((axis == 0 ? local.x : local.y) - start) / length);
    if (Reversed(direction)) n = 1 - n;
    SetNormalizedValue(n);
}

}  // namespace engine
