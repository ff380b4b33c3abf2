#pragma once
// Relays animation keyframe events (OnCallback, OnCallback2) to events wired in the scene.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Amberlane::Function {

class Animation_Event_CallBack : public engine::Component {
public:
    engine::Event<> callback;
    engine::Event<> callback2;

    void OnCallback() { callback.Invoke(); }
    void OnCallback2() { callback2.Invoke(); }
};

}  // namespace Amberlane::Function
