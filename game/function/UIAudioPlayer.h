#pragma once
// The click sound of an interface element: on a completed click, or at once on the press.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Amberlane::Function {

class UIAudioPlayer : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerClickHandler {
public:
    static constexpr const char* K_AUDIO_CLICK = "S1_Click";

    bool isClick = true;  // false: sound on the press, whether or not it ends in a click

    void PlayAudio();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace Amberlane::Function
