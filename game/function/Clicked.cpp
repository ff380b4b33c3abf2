/*
 * Gives the tap dispatch four entry points and passes each call to the event of the same kind. The
 * two down calls ask for the sound first and then tell their listeners; the two up calls are
 * silent. No state is kept between calls, so telling taps from swipes is left to the caller.
 */
#include "game/function/Clicked.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/utility/Layers.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Clicked>("Clicked")
                      .Field("audioId", &Clicked::audioId)
                      .Field("_event_ClickDown", &Clicked::_event_ClickDown)
                      .Field("_event_ClickUp", &Clicked::_event_ClickUp)
                      .Field("_event_ClickDown_AnyDirection", &Clicked::_event_ClickDown_AnyDirection)
                      .Field("_event_ClickUp_AnyDirection", &Clicked::_event_ClickUp_AnyDirection)
                      .Handler("ClickDown", &Clicked::ClickDown)
                      .Handler("ClickDown_AnyDirection", &Clicked::ClickDown_AnyDirection)
                      .Handler("ClickUp", &Clicked::ClickUp)
                      .Handler("ClickUp_AnyDirection", &Clicked::ClickUp_AnyDirection);

}  // namespace

// Replaces whatever layer the scene gave the object.
void Clicked::Awake() { gameObject().SetLayer(kClickableLayer); }

void Clicked::ClickDown() {
    // Comes before the event, so the sound has been requested by the time listeners run.
    if (!audioId.empty()) engine::Audio::Play(audioId);
    _event_ClickDown.Invoke();
}

void Clicked::ClickDown_AnyDirection() {
    if (!audioId.empty()) engine::Audio::Play(audioId);
    _event_ClickDown_AnyDirection.Invoke();
}

void Clicked::ClickUp() { _event_ClickUp.Invoke(); }

void Clicked::ClickUp_AnyDirection() { _event_ClickUp_AnyDirection.Invoke(); }

}  // namespace Amberlane::Function
