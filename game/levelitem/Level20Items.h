#pragma once
// Level 20's grid. Each square knows its index on the grid (4 squares wide); an eye knows
// the square that holds it. An eye is held by pressing it; while it is held, the pointer
// entering an empty square next to it (not diagonally) steps the eye there. Both use the
// interface pointer events.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace Amberlane::Level {

class Level20Controller;

class Level20Square : public engine::Component, public engine::IPointerEnterHandler {
public:
    engine::Handle<Level20Controller> lv20Ctrl;
    int32_t squareIndex = 0;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
};

class Level20EyeItem : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    int32_t currentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int32_t index) { currentIndex_ = index; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Start() override;

private:
    Level20Controller* Controller();

    int32_t currentIndex_ = 0;
    engine::Handle<Level20Controller> ctrl_;
};

}  // namespace Amberlane::Level
