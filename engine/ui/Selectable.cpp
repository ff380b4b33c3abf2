/*
 * Turns pointer events and the interactable flags into one of four states and fades the target
 * graphic's cross-fade colour to that state's tint. The pointer handlers only set two flags;
 * Update derives the state from them each frame, so a change to a flag, a canvas group or a colour
 * field is picked up without a call. Enabling and disabling skip the fade through SnapTint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SelectableFields.h"

namespace engine {

namespace {
Register<Selectable> gReg("Selectable");
const auto& kReg = SelectableFields(gReg);
}  // namespace

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { SnapTint(); }

void Selectable::OnDisable() {
    // Cleared before SnapTint, which reads them; otherwise a control disabled under a finger would
    // come back pressed.
    pointerDown_ = false;
    pointerInside_ = false;
    SnapTint();
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the control stops showing as pressed but is remembered, so sliding back
    // shows it again.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TintFor(State state) const {
    switch (state) {
        case State::Normal: return normalColor;
        case State::Highlighted: return highlightedColor;
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
    }
    return normalColor;
}

void Selectable::SnapTint() {
    tintFrom_ = tintTo_ = TintFor(CurrentState());
    // Marks the fade as finished, so Update holds the colour instead of blending towards it.
    tintTime_ = fadeDuration;
    if (Graphic* g = targetGraphic.Get()) g->SetCrossFadeColor(tintTo_);
}

void Selectable::Update() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const Color want = TintFor(CurrentState());
    if (!(want == tintTo_)) {
        // Starting from the colour the graphic has now keeps an interrupted fade from jumping.
        tintFrom_ = g->crossFadeColor();
        tintTo_ = want;
        tintTime_ = 0;
    }
    if (tintTime_ >= fadeDuration) {
        g->SetCrossFadeColor(tintTo_);
        return;
    }
    // Real time, so a paused game's menus still answer the finger.
    tintTime_ += Time::unscaledDeltaTime;
    g->SetCrossFadeColor(Color::Lerp(tintFrom_, tintTo_, fadeDuration > 0 ? Clamp01(tintTime_ / fadeDuration) : 1.f));
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

}  // namespace engine
