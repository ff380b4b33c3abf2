#pragma once
// A tap target on the clickable layer (it moves its object there when created). The tap
// dispatch calls it; level scripts and the cut handle listen to its four events:
//   _event_ClickDown_AnyDirection  a touch began over it
//   _event_ClickDown               ... and the touch before was a tap, not a swipe
//   _event_ClickUp_AnyDirection    a touch ended over it, wherever it began
//   _event_ClickUp                 ... and it was a tap
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Amberlane::Function {

class Clicked : public engine::Component {
public:
    std::string audioId;  // played on both downs; empty: silent
    engine::Event<> _event_ClickDown;
    engine::Event<> _event_ClickUp;
    engine::Event<> _event_ClickDown_AnyDirection;
    engine::Event<> _event_ClickUp_AnyDirection;

    void ClickDown();
    void ClickDown_AnyDirection();
    void ClickUp();
    void ClickUp_AnyDirection();

    void Awake() override;
};

}  // namespace Amberlane::Function
