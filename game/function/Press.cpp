/*
 * Forwards a press and its release to the events wired in the scene, with a sound held between
 * them.
 */
#include "game/function/Press.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {

const auto kReg = engine::Register<Press>("Press")
                      .Field("audioId", &Press::audioId)
                      .Field("fadeTime", &Press::fadeTime)
                      .Field("pressDown", &Press::pressDown)
                      .Field("pressUp", &Press::pressUp);

}  // namespace

void Press::OnMouseDown() {
    if (!audioId.empty()) engine::Audio::Play(audioId);
    pressDown.Invoke();
}

void Press::OnMouseUp() {
    // An empty audioId skips only the audio, as in OnMouseDown; the event is raised either way.
    if (!audioId.empty()) engine::Audio::Stop(audioId, fadeTime != 0 ? fadeTime : 0.f);
    pressUp.Invoke();
}

}  // namespace Amberlane::Function
