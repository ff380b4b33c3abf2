/*
 * Passes scene and animation events on to the audio library, naming the sound by audioId and
 * skipping the call when the id is empty.
 */
#include "game/function/AudioPlayer.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Registry.h"

namespace Amberlane::Function {
namespace {
const auto kReg = engine::Register<AudioPlayer>("AudioPlayer")
                      .Field("audioId", &AudioPlayer::audioId)
                      .Field("fadeOut", &AudioPlayer::fadeOut)
                      .Handler("OnPlaySound", &AudioPlayer::OnPlaySound)
                      .Handler("OnStopSound", &AudioPlayer::OnStopSound);
}  // namespace

void AudioPlayer::OnPlaySound() {
    if (!audioId.empty()) engine::Audio::Play(audioId);
}

void AudioPlayer::OnStopSound() {
    // The stop goes by id alone; nothing here records whether this component started the sound.
    if (!audioId.empty()) engine::Audio::Stop(audioId, fadeOut);
}

}  // namespace Amberlane::Function
