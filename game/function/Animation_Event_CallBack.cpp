/*
 * Registers the relay by name, with both events as fields to wire and both methods as handlers, so
 * that a keyframe naming a handler invokes the matching event.
 */
#include "game/function/Animation_Event_CallBack.h"

#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Animation_Event_CallBack>("Animation_Event_CallBack")
                      .Field("callback", &Animation_Event_CallBack::callback)
                      .Field("callback2", &Animation_Event_CallBack::callback2)
                      .Handler("OnCallback", &Animation_Event_CallBack::OnCallback)
                      .Handler("OnCallback2", &Animation_Event_CallBack::OnCallback2);

}  // namespace
}  // namespace Amberlane::Function
