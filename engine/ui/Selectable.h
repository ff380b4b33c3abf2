#pragma once
// Base of the controls (buttons, toggles, sliders, text fields): an interactable flag that
// the canvas groups above must also allow, and a colour tint on a target graphic for the
// normal, highlighted (pointer over), pressed and disabled states.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Handle<Graphic> targetGraphic;  // the graphic on this object when not set
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds from one tint to the next

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetInteractable(bool on) { interactable = on; }
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    State CurrentState() const;
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    Color TintFor(State state) const;
    void SnapTint();

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float tintTime_ = 0;
};

}  // namespace engine
